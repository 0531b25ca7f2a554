#include "desktop/formwindow.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <exception>

#include "desktop/accessibility.h"
#include "desktop/language.h"
#include "panel/follow.h"
#include "panel/input.h"
#include "scene/geometry.h"
#include "scene/sharp.h"
#include "state/curves.h"
#include "state/session.h"
#include "tools/export/atomicfile.h"
#include "tools/export/outputcheck.h"
#include "tools/export/pictures.h"
#include "tools/export/vectors.h"
#include "window/dispatch.h"
#include "window/facts.h"
#include "words/captions.h"
#include "words/describe.h"
#include "words/readouts.h"
#include "words/scenarios.h"
#include "words/translate.h"

namespace ferrodyn {

namespace {

constexpr int kFontPixels = 11;

// The logical pixels that cover a rectangle of device pixels.
QRect Covering(const QRect& Device, qreal Ratio) {
  const int Left = static_cast<int>(std::floor(Device.left() / Ratio));
  const int Top = static_cast<int>(std::floor(Device.top() / Ratio));
  const int Right = static_cast<int>(std::ceil((Device.left() + Device.width()) / Ratio));
  const int Bottom = static_cast<int>(std::ceil((Device.top() + Device.height()) / Ratio));
  return QRect(Left, Top, Right - Left, Bottom - Top);
}

QRect Nearest(const QRect& Device, qreal Ratio) {
  return QRect(qRound(Device.left() / Ratio), qRound(Device.top() / Ratio),
               qRound(Device.width() / Ratio), qRound(Device.height() / Ratio));
}

// A panel that the Tab key stops at, so that a screen reader reads its name and description;
// its focus shows as the style's focus frame.
class TFocusPanel : public QWidget {
 public:
  explicit TFocusPanel(QWidget* Parent) : QWidget(Parent) { setFocusPolicy(Qt::TabFocus); }

 protected:
  void paintEvent(QPaintEvent* /*Event*/) override {
    if (!hasFocus()) return;
    QStylePainter Painter(this);
    QStyleOptionFocusRect Option;
    Option.initFrom(this);
    Option.rect = rect().adjusted(2, 1, -2, -1);
    Painter.drawPrimitive(QStyle::PE_FrameFocusRect, Option);
  }
};

// A legend's colour swatch, marked up.
QString Swatch(TColor C) {
  return QStringLiteral("<span style=\"color:#%1%2%3\">\u25A0</span> ")
      .arg(C & 0xFF, 2, 16, QLatin1Char('0'))
      .arg((C >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
      .arg((C >> 16) & 0xFF, 2, 16, QLatin1Char('0'));
}

// A component's place on the client area enlarged Scale times at Origin, device pixels: its
// corner at the nearest pixel, its size as the sharp renderer sizes a picture.
QRect Scaled(const TControl& Control, QPoint Origin, double Scale) {
  return QRect(Origin.x() + static_cast<int>(std::lround(Control.Left() * Scale)),
               Origin.y() + static_cast<int>(std::lround(Control.Top() * Scale)),
               ScaledSize(Control.Width(), Scale), ScaledSize(Control.Height(), Scale));
}

}  // namespace

TFormWindow::TFormWindow(QWidget* Parent, bool ExactPixels)
    : QWidget(Parent), FForm(std::make_unique<TForm1>()), FExactPixels(ExactPixels) {
  InstallAccessibleWidgets();
  setWindowTitle(QString::fromUtf8(TForm1::kCaption));
  QFont Font(QStringLiteral("Liberation Sans"));
  Font.setStyleHint(QFont::SansSerif);
  Font.setPixelSize(kFontPixels);
  setFont(Font);
  move(5, 4);
  MakeImageViews(/*InClientArea=*/true);
  TrackBarView1 = new TTrackBarView(this);
  StartRotationView = new TButtonView(this);
  FClock = new TTimerClock(*FForm->Timer1, this);
  FClock->OnTick = [this](TTimer& Timer) {
    {
      const TInInput Guard(FInInput);
      Timer.Tick();
    }
    Update();
  };
  AnimationBar = new TAnimationBar(this, this);
  LoadPanel = new TLoadPanel(this);
  MakeImageViews(/*InClientArea=*/false);
  BuildPanel();
  TrackBarView1->OnScrolled = [this](int Position) { Input("slip", Position); };
  connect(StartRotationView, &QPushButton::clicked, this, [this] { Input("start-rotation", 0); });
  for (std::size_t I = 0; I < kSettingCount; ++I) {
    auto Moved = [this, I](int Value) { Input(kSettings[I].Id, Value); };
    if (SettingViews[I] != nullptr)
      SettingViews[I]->OnScrolled = Moved;
    else
      SettingChoices[I]->OnChosen = Moved;
  }
  connect(RatedMachineView, &QPushButton::clicked, this, [this] { Input("rated-machine", 0); });
  connect(PinView, &QPushButton::clicked, this, [this] { Input("pin", 0); });
  connect(ClearPinsView, &QPushButton::clicked, this, [this] { Input("clear-pins", 0); });
  connect(CircleDiagramBox, &QCheckBox::toggled, this,
          [this](bool Shown) { Input("circle-diagram", Shown ? 1 : 0); });
  AnimationBar->OnInput = [this](std::string_view Id, int Value) { Input(Id, Value); };
  LoadPanel->OnInput = [this](std::string_view Id, int Value) { Input(Id, Value); };
  Follow(*FForm);
  BuildActions();
  Update();
  NameWidgets();
  ShowPixels();
  MeasurePanel();
  // At start, the panel beside the area, which is as large as the screen's device pixel ratio
  // makes it, never less than one device pixel a picture pixel: sharp, at the ratio itself;
  // exact, at the nearest whole number (two device pixels a picture pixel at a ratio of 1.5 or
  // 2).
  const qreal Ratio = devicePixelRatioF();
  resize(SizeFor(FExactPixels ? std::max(1.0, std::round(Ratio)) : std::max(1.0, Ratio)));
  Relayout();
}

void TFormWindow::PlaceFirst() {
  const QScreen* Screen = screen();
  if (Screen == nullptr) return;
  const QRect Available = Screen->availableGeometry();
  resize((Available.size() * 4 / 5).expandedTo(size()));
  move(Available.center() - rect().center());
}

void TFormWindow::SetExactPixels(bool Exact) {
  if (Exact == FExactPixels) return;
  FExactPixels = Exact;
  ShowPixels();
  Relayout();
}

void TFormWindow::SetLabels(bool Labels) {
  if (Labels == FLabels) return;
  FLabels = Labels;
  ShowPixels();
}

void TFormWindow::SetZoomLimit(int Limit) {
  FScaleLimit = Limit;
  Relayout();
}

void TFormWindow::FollowLink(const TLinkRequest& Request) {
  {
    const TInInput Guard(FInInput);
    ferrodyn::FollowLink(*FForm, FChoice, Request);
  }
  Update();
}

void TFormWindow::ShowPixels() {
  ExactPixelsAction->setChecked(FExactPixels);
  LabelsAction->setChecked(FLabels);
  for (const TPictureEntry& Picture : kPictures) {
    TImageView* View = ImageViewOf(Picture.View);
    if (FExactPixels)
      View->SetSceneSource(nullptr);
    else
      View->SetSceneSource(
          [this, Of = Picture.View](double Scale) { return FForm->SceneOf(Of, Scale, FLabels); });
  }
}

QSize TFormWindow::SizeFor(double Scale) const {
  const qreal Ratio = devicePixelRatioF();
  // Whole device pixels that hold the area, then the logical pixels that hold those; the panel
  // beside them, as high as it needs to show every group where the area is less high, but
  // lower than would put the panel below a larger area.
  const int Width = static_cast<int>(std::ceil(std::ceil(TForm1::kClientWidth * Scale) / Ratio));
  const int Height = static_cast<int>(std::ceil(std::ceil(TForm1::kClientHeight * Scale) / Ratio));
  return QSize(Width + FPanelWidth,
               std::max(Height, std::min(FPanelHeight, Height + kPanelBelowHeight - 1)));
}

void TFormWindow::Relayout() {
  const qreal Ratio = devicePixelRatioF();
  TLayoutRequest Request;
  Request.Window = size();
  Request.Ratio = Ratio;
  Request.Exact = FExactPixels;
  Request.Presenting = FPresenting;
  Request.ScaleLimit = FScaleLimit;
  Request.PanelWidth = FPanelWidth;
  Request.PanelMaxWidth = kPanelMaxWidth;
  Request.PanelBelowHeight = kPanelBelowHeight;
  Request.PanelLeastHeight = kLeastPanelHeight;
  FLayout = LayOut(Request);
  const double Scale = FLayout.Scale;
  const QPoint Origin = FLayout.AreaOrigin;
  TForm1& F = *FForm;
  for (const TPictureEntry& Picture : kPictures) {
    if (!Picture.InClientArea) continue;
    TImageView* View = ImageViewOf(Picture.View);
    const QRect Device = Scaled(F.ImageOf(Picture.View), Origin, Scale);
    View->setGeometry(Covering(Device, Ratio));
    View->SetPlacement(Device, Scale);
  }
  // The slider and the button keep their places on the enlarged area, their text with it (less
  // than the window's where the area is less than a logical pixel a picture pixel).
  QFont Font = font();
  Font.setPixelSize(std::max(1, qRound(kFontPixels * Scale / Ratio)));
  TrackBarView1->setGeometry(Nearest(Scaled(*F.TrackBar1, Origin, Scale), Ratio));
  StartRotationView->setGeometry(Nearest(Scaled(*F.StartRotation, Origin, Scale), Ratio));
  StartRotationView->setFont(Font);
  Panel->setVisible(FLayout.Place != TPanelPlace::None);
  if (FLayout.Place != TPanelPlace::None) {
    Panel->setGeometry(FLayout.Panel);
    // Beside the area, one column; below it, as many as its width holds, up to three.
    const int Room = FLayout.Panel.width() - (FPanelWidth - FColumnWidth) + kColumnSpacing;
    ArrangeGroups(FLayout.Place == TPanelPlace::Beside
                      ? 1
                      : std::clamp(Room / (FColumnWidth + kColumnSpacing), 1, 3));
  }
  ShowPowerPicture();
  update();
}

// The power picture does not grow with the zoom: sharp, at the ratio; exact, crisp at whole
// device pixels, as many per picture pixel as the ratio holds whole.
void TFormWindow::ShowPowerPicture() {
  const qreal Ratio = devicePixelRatioF();
  ImageView4->SetScale(
      FExactPixels ? std::max(1.0, std::floor(Ratio + 1e-9))
                   : std::clamp(static_cast<double>(Ratio), kMinSharpScale, kMaxSharpScale));
}

void TFormWindow::ArrangeGroups(int Columns) {
  if (Columns == FColumns) return;
  FColumns = Columns;
  // A new layout of the same widgets: the old one goes, its widgets stay.
  delete FPanelContent->layout();
  auto* Row = new QHBoxLayout(FPanelContent);
  Row->setContentsMargins(0, 0, 0, 0);
  Row->setSpacing(kColumnSpacing);
  int Total = 0;
  for (const QGroupBox* Group : Groups) Total += Group->sizeHint().height();
  const int Each = (Total + Columns - 1) / Columns;
  auto* Column = new QVBoxLayout;
  Row->addLayout(Column, 1);
  int Height = 0;
  int Made = 1;
  for (QGroupBox* Group : Groups) {
    const int Own = Group->sizeHint().height();
    // The next column where this group would reach further past its share than short of it.
    if (Height > 0 && Made < Columns && Height + Own / 2 > Each) {
      Column->addStretch(1);
      Column = new QVBoxLayout;
      Row->addLayout(Column, 1);
      Height = 0;
      ++Made;
    }
    Column->addWidget(Group);
    Height += Own;
  }
  Column->addStretch(1);
}

void TFormWindow::MeasurePanel() {
  ShowPowerPicture();
  FColumns = 0;
  ArrangeGroups(1);
  QLayout* Groups = FPanelContent->layout();
  FColumnWidth = Groups->totalMinimumSize().width();
  // Beside the area: the groups, the scroll bar beside them and the panel's margins.
  const QMargins Margins = Panel->layout()->contentsMargins();
  FPanelWidth = FColumnWidth + PanelScroll->verticalScrollBar()->sizeHint().width() +
                2 * PanelScroll->frameWidth() + Margins.left() + Margins.right();
  const int Height = Groups->hasHeightForWidth() ? Groups->totalHeightForWidth(FColumnWidth)
                                                 : Groups->totalSizeHint().height();
  FPanelHeight = Height + MenuButton->sizeHint().height() + Panel->layout()->spacing() +
                 Margins.top() + Margins.bottom() + 2 * PanelScroll->frameWidth();
  // The window's least size: the area at one device pixel per picture pixel, no narrower than
  // the panel, and the panel's least height below it (620 x 638 at one device pixel a logical
  // one).
  const qreal Ratio = devicePixelRatioF();
  setMinimumSize(std::max(FPanelWidth, static_cast<int>(std::ceil(TForm1::kClientWidth / Ratio))),
                 static_cast<int>(std::ceil(TForm1::kClientHeight / Ratio)) + kLeastPanelHeight);
}

void TFormWindow::resizeEvent(QResizeEvent* Event) {
  QWidget::resizeEvent(Event);
  Relayout();
}

// A window moved to a screen of another device pixel ratio keeps its pictures crisp.
void TFormWindow::showEvent(QShowEvent* Event) {
  QWidget::showEvent(Event);
  QWindow* Handle = windowHandle();
  if (Handle != nullptr && !FFollowsScreen) {
    connect(Handle, &QWindow::screenChanged, this, [this] {
      MeasurePanel();
      Relayout();
    });
    FFollowsScreen = true;
  }
  Relayout();
}

void TFormWindow::changeEvent(QEvent* Event) {
  QWidget::changeEvent(Event);
  if (Event->type() == QEvent::WindowStateChange) {
    FullScreenAction->setChecked(isFullScreen() && !FPresenting);
    // Back in a normal window, its size decides the scale again.
    if (!isFullScreen() && !isMaximized()) FScaleLimit = 0;
    Relayout();
  }
}

void TFormWindow::BuildActions() {
  const auto Add = [this](const QString& Text, const QList<QKeySequence>& Keys, auto Slot) {
    auto* Action = new QAction(Text, this);
    Action->setShortcuts(Keys);
    Action->setShortcutContext(Qt::WindowShortcut);
    connect(Action, &QAction::triggered, this, Slot);
    addAction(Action);
    return Action;
  };
  FullScreenAction = Add(ToQString(Tr(kFullScreenCaption)), {QKeySequence(Qt::Key_F11)},
                         [this] { ToggleFullScreen(); });
  FullScreenAction->setCheckable(true);
  PresentationAction = Add(ToQString(Tr("Presentation")), {QKeySequence(Qt::Key_F5)},
                           [this] { TogglePresentation(); });
  PresentationAction->setCheckable(true);
  FLeavePresentation =
      Add(QString(), {QKeySequence(Qt::Key_Escape)}, [this] { LeavePresentation(); });
  FLeavePresentation->setEnabled(false);
  ExactPixelsAction =
      Add(ToQString(Tr("Exact pixels")), {}, [this](bool Checked) { SetExactPixels(Checked); });
  ExactPixelsAction->setCheckable(true);
  LabelsAction = Add(ToQString(Tr("Labels")), {}, [this](bool Checked) { SetLabels(Checked); });
  LabelsAction->setCheckable(true);
  LabelsAction->setChecked(FLabels);
  QAction* In = Add(ToQString(Tr("Zoom in")),
                    {QKeySequence(QKeySequence::ZoomIn), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
                    [this] { ZoomIn(); });
  QAction* Out =
      Add(ToQString(Tr("Zoom out")), {QKeySequence(QKeySequence::ZoomOut)}, [this] { ZoomOut(); });
  QAction* Reset = Add(ToQString(Tr("Actual size")), {QKeySequence(Qt::CTRL | Qt::Key_0)},
                       [this] { ZoomReset(); });
  QAction* Copy = Add(ToQString(Tr("Copy picture")), {QKeySequence(QKeySequence::Copy)},
                      [this] { CopyPicture(); });
  QAction* Save = Add(ToQString(Tr("Save pictures\u2026")), {QKeySequence(QKeySequence::Save)},
                      [this] { SavePictures(); });
  QAction* SaveSvg = Add(ToQString(Tr("Save pictures as SVG\u2026")), {}, [this] { SaveSvgs(); });
  QAction* SavePdfAction = Add(ToQString(Tr("Save as PDF\u2026")), {}, [this] { SavePdf(); });
  QAction* Keys =
      Add(ToQString(Tr(kKeyHelpAction)), {QKeySequence(Qt::Key_F1), QKeySequence(Qt::Key_Question)},
          [this] { ShowKeyHelp(); });
  SaveDataAction = Add(ToQString(Tr(kSaveDataAction)), {}, [this] { SaveData(); });
  ResetAction = Add(QString(), {QKeySequence(Qt::CTRL | Qt::Key_R)}, [this] { this->Reset(); });
  Add(QString(), {QKeySequence(Qt::CTRL | Qt::Key_P)}, [this] { Input("pin", 0); });
  auto* Menu = new QMenu(this);
  Menu->addActions({FullScreenAction, PresentationAction});
  Menu->addSeparator();
  Menu->addActions({In, Out, Reset, ExactPixelsAction, LabelsAction});
  Menu->addSeparator();
  Menu->addActions({Copy, Save, SaveSvg, SavePdfAction, SaveDataAction});
  Menu->addSeparator();
  // Each scenario by its title, what to look for as its tip.
  ScenariosMenu = Menu->addMenu(ToQString(Tr(kScenariosMenu)));
  ScenariosMenu->setToolTipsVisible(true);
  for (std::size_t I = 0; I < kScenarios.size(); ++I) {
    QAction* Scenario = ScenariosMenu->addAction(ToQString(Tr(kScenarios[I].Title)));
    const QString LookFor = ToQString(Tr(kScenarios[I].LookFor));
    Scenario->setToolTip(LookFor);
    Scenario->setStatusTip(LookFor);
    connect(Scenario, &QAction::triggered, this, [this, I] { OpenScenario(I); });
  }
  Menu->addAction(ResetAction);
  Menu->addAction(Keys);
  MenuButton->setMenu(Menu);
  MenuButton->setPopupMode(QToolButton::InstantPopup);
}

bool TFormWindow::Reset() {
  auto Fresh = std::make_unique<TForm1>();
  if (!Fresh->Created()) return false;
  TForm1& F = *Fresh;
  for (const TPictureEntry& Picture : kPictures)
    ImageViewOf(Picture.View)->Bind(F.ImageOf(Picture.View));
  FClock->Bind(*F.Timer1);
  Unfollow(*FForm);
  Follow(F);
  FForm = std::move(Fresh);  // the old window goes, bound to nothing
  FChoice = TLoadChoice{};
  Update();
  return true;
}

void TFormWindow::ShowKeyHelp() {
  if (KeyHelp == nullptr) KeyHelp = MakeKeyHelp(this);
  KeyHelp->show();
  KeyHelp->raise();
  KeyHelp->activateWindow();
}

void TFormWindow::ToggleFullScreen() {
  if (FPresenting)
    LeavePresentation();
  else if (isFullScreen())
    showNormal();
  else
    showFullScreen();
}

void TFormWindow::TogglePresentation() {
  if (FPresenting) {
    LeavePresentation();
    return;
  }
  FStateBefore = windowState();
  FGeometryBefore = geometry();
  FScaleLimitBefore = FScaleLimit;
  FPresenting = true;
  FScaleLimit = 0;
  PresentationAction->setChecked(true);
  FLeavePresentation->setEnabled(true);
  // The focus on a control the presentation hides goes to the slider.
  if (QWidget* Focus = focusWidget(); Focus != nullptr && Panel->isAncestorOf(Focus))
    TrackBarView1->setFocus();
  Relayout();
  showFullScreen();
}

void TFormWindow::LeavePresentation() {
  if (!FPresenting) return;
  FPresenting = false;
  PresentationAction->setChecked(false);
  FLeavePresentation->setEnabled(false);
  if (FStateBefore & Qt::WindowFullScreen) {
    showFullScreen();
  } else if (FStateBefore & Qt::WindowMaximized) {
    showMaximized();
  } else {
    showNormal();
    setGeometry(FGeometryBefore);
  }
  FScaleLimit = FScaleLimitBefore;
  Relayout();
}

// In a normal window the window's size follows the zoom; maximised or full screen, the area
// does, up to what fits. A window that would outgrow its screen is maximised instead.
void TFormWindow::ZoomIn() {
  const int Wanted = static_cast<int>(std::floor(Scale() + 1e-9)) + 1;
  const QSize Size = SizeFor(Wanted);
  const QScreen* Screen = screen();
  if (!isFullScreen() && !isMaximized() &&
      (Screen == nullptr ||
       Screen->availableGeometry().size().expandedTo(Size) == Screen->availableGeometry().size())) {
    resize(Size);
    return;
  }
  if (!isFullScreen() && !isMaximized()) showMaximized();
  FScaleLimit = Wanted;
  Relayout();
}

void TFormWindow::ZoomOut() {
  const int Wanted = std::max(1, static_cast<int>(std::ceil(Scale() - 1e-9)) - 1);
  if (isFullScreen() || isMaximized()) {
    FScaleLimit = Wanted;
    Relayout();
    return;
  }
  resize(SizeFor(Wanted));
}

void TFormWindow::ZoomReset() {
  if (isFullScreen() || isMaximized()) {
    FScaleLimit = 1;
    Relayout();
    return;
  }
  resize(SizeFor(1));
}

void TFormWindow::CopyPicture() {
  const std::unique_ptr<TBitmap> Picture = WindowPicture(*FForm);
  // A copy of its own: the bitmap goes when this returns.
  QApplication::clipboard()->setImage(SharedImage(*Picture).convertToFormat(QImage::Format_RGB32));
}

void TFormWindow::SavePictures() {
  const QString Folder =
      QFileDialog::getExistingDirectory(this, ToQString(Tr("Save pictures")), FLastFolder);
  if (Folder.isEmpty()) return;
  FLastFolder = Folder;
  const QString Problem = SavePicturesTo(Folder);
  if (!Problem.isEmpty()) {
    QMessageBox::critical(this, QApplication::applicationDisplayName(), Problem);
    return;
  }
  QMessageBox::information(
      this, QApplication::applicationDisplayName(),
      ToQString(Tr("Saved section.png, phasor.png, chart.png, window.png and power.png in %1."))
          .arg(Folder));
}

QString TFormWindow::SavePicturesTo(const QString& Folder) {
  const std::string Problem = SavePicturesInto(*FForm, Folder.toStdString());
  if (Problem.empty()) return {};
  return ToQString(Tr("The pictures could not be saved: %1")).arg(QString::fromStdString(Problem));
}

void TFormWindow::SaveSvgs() {
  const QString Folder =
      QFileDialog::getExistingDirectory(this, ToQString(Tr("Save pictures as SVG")), FLastFolder);
  if (Folder.isEmpty()) return;
  FLastFolder = Folder;
  const QString Problem = SaveSvgsTo(Folder);
  if (!Problem.isEmpty()) {
    QMessageBox::critical(this, QApplication::applicationDisplayName(), Problem);
    return;
  }
  QMessageBox::information(
      this, QApplication::applicationDisplayName(),
      ToQString(Tr("Saved section.svg, phasor.svg, chart.svg, window.svg and power.svg in %1."))
          .arg(Folder));
}

QString TFormWindow::SaveSvgsTo(const QString& Folder) {
  std::string Problem = CheckPictureFolder(Folder.toStdString(), ".svg");
  if (Problem.empty()) {
    try {
      WriteSvgs(*FForm, Folder.toStdString(), FLabels);
      return {};
    } catch (const std::exception& E) {  // EExportError, or memory that ran out
      Problem = E.what();
    }
  }
  return ToQString(Tr("The pictures could not be saved: %1")).arg(QString::fromStdString(Problem));
}

void TFormWindow::SavePdf() {
  const QString Start = QDir(FLastFolder.isEmpty() ? QDir::homePath() : FLastFolder)
                            .filePath(QStringLiteral("ferrodyn.pdf"));
  const QString File = QFileDialog::getSaveFileName(this, ToQString(Tr("Save as PDF")), Start,
                                                    QStringLiteral("PDF (*.pdf)"));
  if (File.isEmpty()) return;
  FLastFolder = QFileInfo(File).absolutePath();
  const QString Problem = SavePdfTo(File);
  if (!Problem.isEmpty()) {
    QMessageBox::critical(this, QApplication::applicationDisplayName(), Problem);
    return;
  }
  QMessageBox::information(this, QApplication::applicationDisplayName(),
                           ToQString(Tr("Saved %1.")).arg(File));
}

QString TFormWindow::SavePdfTo(const QString& File) {
  try {
    WritePdf(*FForm, File.toStdString(), {.Words = FLabels});
    return {};
  } catch (const std::exception& E) {  // EExportError, or memory that ran out
    return ToQString(Tr("The PDF could not be saved: %1")).arg(QString::fromUtf8(E.what()));
  }
}

QString TFormWindow::DataFile() const {
  return QDir(FLastFolder.isEmpty() ? QDir::homePath() : FLastFolder)
      .filePath(QString::fromStdString(DataName(StateOf(*FForm))));
}

void TFormWindow::SaveData() {
  const QString File = QFileDialog::getSaveFileName(this, ToQString(Tr("Save data")), DataFile(),
                                                    QStringLiteral("CSV (*.csv)"));
  if (File.isEmpty()) return;
  FLastFolder = QFileInfo(File).absolutePath();
  const QString Problem = SaveDataTo(File);
  if (!Problem.isEmpty()) {
    QMessageBox::critical(this, QApplication::applicationDisplayName(), Problem);
    return;
  }
  QMessageBox::information(this, QApplication::applicationDisplayName(),
                           ToQString(Tr("Saved %1.")).arg(File));
}

QString TFormWindow::SaveDataTo(const QString& File) {
  try {
    const std::string Table = CurvesCsv(StateOf(*FForm), Language() == "de");
    TAtomicFile Out(File.toStdString());
    Out.Write(Table.data(), Table.size());
    Out.Commit();
    return {};
  } catch (const std::exception& E) {  // EExportError, or memory that ran out
    return ToQString(Tr("The data could not be saved: %1")).arg(QString::fromUtf8(E.what()));
  }
}

bool TFormWindow::OpenScenario(std::size_t Index) {
  if (!Reset()) return false;
  FollowLink(ReadLink(kScenarios.at(Index).Query, StateOf(*FForm).Settings));
  return true;
}

QWidget* TFormWindow::BuildReadouts() {
  // In the window until a group holds it, so its labels are measured in the window's font.
  auto* Readouts = new TFocusPanel(this);
  ReadoutsPanel = Readouts;
  auto* Grid = new QGridLayout(Readouts);
  Grid->setContentsMargins(4, 3, 4, 3);
  Grid->setHorizontalSpacing(12);
  Grid->setVerticalSpacing(2);
  // Two columns: slip and speed, mode and torque, the currents, the power factor; below them
  // the legend.
  for (std::size_t I = 0; I < ReadoutLabels.size(); ++I) {
    ReadoutLabels[I] = new QLabel(Readouts);
    ReadoutLabels[I]->setTextFormat(Qt::RichText);
    ReadoutLabels[I]->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Grid->addWidget(ReadoutLabels[I], static_cast<int>(I / 2), static_cast<int>(I % 2));
  }
  // Each as wide as its widest text, so that the columns stay where they are as the numbers
  // change: every mode, with the signs and digits of the extremes.
  std::array<int, 7> Widest{};
  for (int Mode = 0; Mode <= static_cast<int>(TMachineMode::Brake); ++Mode) {
    const TReadouts Extreme{.Slip = -1,
                            .Speed = -1,
                            .Rpm = -3000,
                            .Mode = static_cast<TMachineMode>(Mode),
                            .Torque = -1,
                            .StatorCurrent = 88.88,
                            .RotorCurrent = 88.88,
                            .PowerFactor = -1};
    const std::array<std::string, 7> Texts = ReadoutTexts(Extreme);
    for (std::size_t I = 0; I < Texts.size(); ++I) {
      ReadoutLabels[I]->setText(ToQString(Texts[I]));
      Widest[I] = std::max(Widest[I], ReadoutLabels[I]->sizeHint().width());
    }
  }
  for (std::size_t I = 0; I < ReadoutLabels.size(); ++I)
    ReadoutLabels[I]->setMinimumWidth(Widest[I]);
  constexpr int kLegendRow = 5;
  Grid->setRowMinimumHeight(kLegendRow - 1, 4);
  for (std::size_t I = 0; I < LegendLabels.size(); ++I) {
    LegendLabels[I] = new QLabel(Readouts);
    LegendLabels[I]->setTextFormat(Qt::RichText);
    Grid->addWidget(LegendLabels[I], kLegendRow + static_cast<int>(I / 2), static_cast<int>(I % 2));
  }
  LoadLegendLabel = new QLabel(Readouts);
  LoadLegendLabel->setTextFormat(Qt::RichText);
  LoadLegendLabel->setVisible(false);
  Grid->addWidget(LoadLegendLabel, kLegendRow + 2, 0, 1, 2);
  // The pinned machines', then the circle diagram's, each a row of its own across the panel's
  // width, as they are longer than the window's; where the panel is narrower still, they wrap.
  int Row = kLegendRow + 3;
  for (auto* Labels : {&PinLegendLabels[0], &CircleLegendLabels[0]}) {
    const std::size_t Count =
        Labels == &PinLegendLabels[0] ? PinLegendLabels.size() : CircleLegendLabels.size();
    for (std::size_t I = 0; I < Count; ++I) {
      QLabel*& Label = Labels[I];
      Label = new QLabel(Readouts);
      Label->setTextFormat(Qt::RichText);
      Label->setWordWrap(true);
      Label->setVisible(false);
      Grid->addWidget(Label, Row++, 0, 1, 3);
    }
  }
  Grid->setColumnStretch(2, 1);
  return Readouts;
}

// The settings' labels lined up with their sliders, Rated machine below them with Pin and Clear
// pins beside it, then the circle diagram's box and its readings, which wrap rather than widen
// the panel.
QWidget* TFormWindow::BuildSettings() {
  auto* Settings = new QWidget(this);  // in the window's font, as the readouts
  auto* Grid = new QGridLayout(Settings);
  Grid->setContentsMargins(0, 0, 0, 0);
  Grid->setHorizontalSpacing(8);
  Grid->setVerticalSpacing(2);
  RatedMachineView = new TButtonView(Settings);
  for (std::size_t I = 0; I < kSettingCount; ++I) {
    const TSetting& Setting = kSettings[I];
    if (!Setting.Choices.empty()) {
      SettingChoices[I] = new TChoiceView(Settings);
    } else {
      SettingViews[I] = new TTrackBarView(Settings);
      // Ticks at every step would run together: about ten along the slider, on whole pages.
      const int Span = (Setting.Max - Setting.Min + 9) / 10;
      SettingViews[I]->setTickInterval((Span + Setting.PageStep - 1) / Setting.PageStep *
                                       Setting.PageStep);
    }
    SettingView(I)->setMinimumWidth(100);
    SettingLabels[I] = new QLabel(Settings);
    SettingLabels[I]->setTextFormat(Qt::RichText);
    // A value longer than those at the range's ends (one that adds a word under another
    // setting's choice) takes a second line rather than being cut.
    SettingLabels[I]->setWordWrap(true);
    // As wide as the widest value, so the slider beside it does not move.
    int Widest = 0;
    for (const std::string& Text : SettingTextsAtEnds(Setting))
      Widest = std::max(
          Widest, SettingLabels[I]->fontMetrics().horizontalAdvance(ToQString(PlainText(Text))));
    if (SettingChoices[I] != nullptr)
      Widest = std::max(Widest, SettingLabels[I]->fontMetrics().horizontalAdvance(
                                    ToQString(Tr(WordsOf(Setting.Id).Caption))));
    SettingLabels[I]->setMinimumWidth(Widest);
    Grid->addWidget(SettingLabels[I], static_cast<int>(I), 0);
    Grid->addWidget(SettingView(I), static_cast<int>(I), 1);
  }
  const int Below = static_cast<int>(kSettingCount);
  Grid->addWidget(RatedMachineView, Below, 0, Qt::AlignLeft);
  PinView = new TButtonView(Settings);
  ClearPinsView = new TButtonView(Settings);
  auto* Pins = new QHBoxLayout;
  Pins->setSpacing(4);
  Pins->addWidget(PinView);
  Pins->addWidget(ClearPinsView);
  Pins->addStretch(1);
  Grid->addLayout(Pins, Below, 1);
  CircleDiagramBox = new QCheckBox(Settings);
  Grid->addWidget(CircleDiagramBox, Below + 1, 0, 1, 2);
  CircleReadingsLabel = new QLabel(Settings);
  CircleReadingsLabel->setTextFormat(Qt::RichText);
  CircleReadingsLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
  CircleReadingsLabel->setWordWrap(true);
  CircleReadingsLabel->setVisible(false);
  Grid->addWidget(CircleReadingsLabel, Below + 2, 0, 1, 2);
  Grid->setColumnStretch(1, 1);
  return Settings;
}

// The panel: the Menu button above the groups, which scroll (either way, where the window is
// smaller than its least size); each group a box with its title.
void TFormWindow::BuildPanel() {
  Panel = new QWidget(this);
  auto* Column = new QVBoxLayout(Panel);
  Column->setContentsMargins(8, 4, 4, 4);
  Column->setSpacing(2);
  auto* Header = new QHBoxLayout;
  Header->addStretch(1);
  MenuButton = new QToolButton(Panel);
  MenuButton->setText(ToQString(Tr(kMenuCaption)));
  MenuButton->setToolTip(ToQString(Tr(kMenuHint)));
  Header->addWidget(MenuButton);
  Column->addLayout(Header);
  PanelScroll = new QScrollArea(Panel);
  PanelScroll->setFrameShape(QFrame::NoFrame);
  PanelScroll->setFocusPolicy(Qt::NoFocus);  // Tab goes to the controls within
  PanelScroll->setWidgetResizable(true);
  FPanelContent = new QWidget;
  PanelScroll->setWidget(FPanelContent);
  Column->addWidget(PanelScroll, 1);

  auto* Power = new QWidget(this);
  auto* PowerColumn = new QVBoxLayout(Power);
  PowerColumn->setContentsMargins(0, 0, 0, 0);
  PowerColumn->setSpacing(4);
  PowerColumn->addWidget(ImageView4, 0, Qt::AlignLeft);
  PowerColumn->addWidget(LoadPanel->PowerNumbers);
  const std::array<std::pair<QString, QWidget*>, 5> Contents = {
      {{ToQString(Tr(WordsOf("readouts").Caption)), BuildReadouts()},
       {ToQString(Tr(kMachineGroupCaption)), BuildSettings()},
       {ToQString(Tr(kAnimationGroupCaption)), AnimationBar},
       {ToQString(Tr(kLoadGroupCaption)), LoadPanel},
       {ToQString(Tr(WordsOf("power").Caption)), Power}}};
  // The groups' titles bold, what they hold not.
  QFont Title = font();
  Title.setBold(true);
  QFont Plain = font();
  Plain.setBold(false);
  for (std::size_t I = 0; I < Groups.size(); ++I) {
    Groups[I] = new QGroupBox(Contents[I].first, FPanelContent);
    Groups[I]->setFont(Title);
    Contents[I].second->setFont(Plain);
    auto* Inside = new QVBoxLayout(Groups[I]);
    Inside->setContentsMargins(6, 4, 6, 6);
    Inside->addWidget(Contents[I].second);
  }
}

void TFormWindow::NameWidgets() {
  for (std::size_t I = 0; I < kSettingCount; ++I) SettingLabels[I]->setBuddy(SettingView(I));
  MenuButton->setAccessibleDescription(MenuButton->toolTip());
  // The client area, the menu above the panel, then the groups in order.
  std::vector<QWidget*> Order = {TrackBarView1, StartRotationView, MenuButton, ReadoutsPanel};
  for (std::size_t I = 0; I < kSettingCount; ++I) Order.push_back(SettingView(I));
  Order.insert(
      Order.end(),
      {RatedMachineView, PinView, ClearPinsView, CircleDiagramBox, AnimationBar->PauseButton,
       AnimationBar->StepBackButton, AnimationBar->StepForwardButton, AnimationBar->SpeedBox,
       AnimationBar->RotorViewBox, LoadPanel->LoadBox, LoadPanel->KindBox, LoadPanel->TorqueSlider,
       LoadPanel->GoToLoadPointButton, LoadPanel->RunUpButton});
  for (std::size_t I = 1; I < Order.size(); ++I) setTabOrder(Order[I - 1], Order[I]);
}

void TFormWindow::Input(std::string_view Id, int Value) {
  {
    const TInInput Guard(FInInput);
    Operate(*FForm, FChoice, Id, Value);
  }
  Update(Id);
}

// Every notification of the window's state shows it at once, but within the shell's own input
// or tick, after which Update shows it once.
void TFormWindow::Follow(TForm1& F) {
  Notify(F, [this] {
    if (!FInInput) Update();
  });
}

void TFormWindow::Unfollow(TForm1& F) {
  Notify(F, nullptr);
}

void TFormWindow::Notify(TForm1& F, const TNotifyEvent& Notified) {
  FollowDescription(F, Notified);
}

void TFormWindow::Update(std::string_view Worked) {
  TDescription Now = Describe(*FForm, FChoice);
  for (const std::string& Name : Changes(FShown, Now, Worked))
    if (!Show(Now, Name) && !AnimationBar->Show(Now, Name)) LoadPanel->Show(Now, Name);
  FShown = std::move(Now);
}

bool TFormWindow::Show(const TDescription& D, std::string_view Name) {
  const TControlDescription* C = D.Control(Name);
  for (const TPictureEntry& Picture : kPictures) {
    const std::string_view Id = Picture.Id;
    TImageView* View = ImageViewOf(Picture.View);
    if (Name != Id) continue;
    View->setAccessibleName(ToQString(C->Caption));
    View->setToolTip(ToQString(C->Hint));
    // The views say what they show now; the power picture, what it is.
    View->setAccessibleDescription(ToQString(Id == "power" ? C->Hint : C->Spoken));
    return Id != "power";  // the load panel shows the power's hint too
  }
  if (Name == "slip") {
    TrackBarView1->Show(*C);
    return true;
  }
  for (std::size_t I = 0; I < kSettingCount; ++I) {
    if (Name != kSettings[I].Id) continue;
    if (SettingViews[I] != nullptr)
      SettingViews[I]->Show(*C);
    else
      SettingChoices[I]->Show(*C);
    // A list box shows its choice itself: beside it, what it chooses.
    SettingLabels[I]->setText(ToQString(SettingChoices[I] != nullptr ? C->Caption : C->ValueText));
    SettingLabels[I]->setToolTip(SettingView(I)->toolTip());
    // A setting that applies only under another's choice is hidden while it does not apply.
    SettingView(I)->setHidden(!C->Shown);
    SettingLabels[I]->setHidden(!C->Shown);
    return true;
  }
  if (Name == "start-rotation") {
    StartRotationView->Show(*C);
  } else if (Name == "rated-machine") {
    RatedMachineView->Show(*C);
  } else if (Name == "pin") {
    PinView->Show(*C);
  } else if (Name == "clear-pins") {
    ClearPinsView->Show(*C);
  } else if (Name == "circle-diagram") {
    CircleDiagramBox->setText(ToQString(C->Caption));
    CircleDiagramBox->setToolTip(ToQString(C->Hint));
    CircleDiagramBox->setAccessibleDescription(CircleDiagramBox->toolTip());
    CircleDiagramBox->setEnabled(C->Enabled);
    CircleReadingsLabel->setToolTip(CircleDiagramBox->toolTip());
    CircleReadingsLabel->setAccessibleDescription(CircleDiagramBox->toolTip());
    const QSignalBlocker Blocker(CircleDiagramBox);
    CircleDiagramBox->setChecked(C->Value == 1);
  } else if (Name == "circle-readings") {
    // One line each, for a screen reader too, without the markup.
    QStringList Lines;
    QStringList Spoken;
    for (const std::string& Reading : D.CircleReadings) {
      Lines << ToQString(Reading);
      Spoken << ToQString(PlainText(Reading));
    }
    CircleReadingsLabel->setText(Lines.join(QStringLiteral("<br>")));
    CircleReadingsLabel->setAccessibleName(Spoken.join(u'\n'));
    CircleReadingsLabel->setVisible(!Lines.isEmpty());
  } else if (Name == "readouts") {
    ReadoutsPanel->setAccessibleName(ToQString(C->Caption));
    ReadoutsPanel->setAccessibleDescription(ToQString(C->Spoken));
  } else if (Name == "reset") {
    ResetAction->setText(ToQString(C->Caption));
    ResetAction->setToolTip(ToQString(C->Hint));
  } else if (Name == "readout-texts") {
    for (std::size_t I = 0; I < D.Readouts.size(); ++I)
      ReadoutLabels[I]->setText(ToQString(D.Readouts[I]));
  } else if (Name == "spoken-readouts") {
    for (std::size_t I = 0; I < D.SpokenReadouts.size(); ++I)
      ReadoutLabels[I]->setAccessibleName(ToQString(D.SpokenReadouts[I]));
  } else if (Name == "legend") {
    const auto Entry = [&D](std::size_t I) {
      return Swatch(D.Legend[I].Color) + ToQString(D.Legend[I].Text);
    };
    for (std::size_t I = 0; I < LegendLabels.size(); ++I) LegendLabels[I]->setText(Entry(I));
    // After the window's four, the load's entry while a load is on, the pinned machines', then
    // the circle diagram's three while it is shown.
    const bool Circle = D.Control("circle-diagram")->Value == 1;
    const std::size_t Load = D.Control("load-on")->Value == 1 ? 1 : 0;
    const std::size_t Pins =
        D.Legend.size() - LegendLabels.size() - Load - (Circle ? CircleLegendLabels.size() : 0);
    LoadLegendLabel->setVisible(Load == 1);
    if (Load == 1) LoadLegendLabel->setText(Entry(LegendLabels.size()));
    for (std::size_t I = 0; I < PinLegendLabels.size(); ++I) {
      PinLegendLabels[I]->setVisible(I < Pins);
      if (I < Pins) PinLegendLabels[I]->setText(Entry(LegendLabels.size() + Load + I));
    }
    for (std::size_t I = 0; I < CircleLegendLabels.size(); ++I) {
      CircleLegendLabels[I]->setVisible(Circle);
      if (Circle) CircleLegendLabels[I]->setText(Entry(LegendLabels.size() + Load + Pins + I));
    }
  } else {
    return false;
  }
  return true;
}

QWidget* TFormWindow::SettingView(std::size_t I) const {
  if (SettingViews[I] != nullptr) return SettingViews[I];
  return SettingChoices[I];
}

// The widgets unbind themselves from the form's components before the form goes.
TFormWindow::~TFormWindow() {
  Unfollow(*FForm);
  DeleteImageViews(/*InClientArea=*/false);
  delete LoadPanel;
  delete RatedMachineView;
  for (std::size_t I = kSettingCount; I-- > 0;) delete SettingView(I);
  delete AnimationBar;
  AnimationBar = nullptr;
  delete FClock;
  delete StartRotationView;
  delete TrackBarView1;
  DeleteImageViews(/*InClientArea=*/true);
}

TImageView* TFormWindow::ImageViewOf(TPictureView View) const {
  return ImageViews[static_cast<std::size_t>(View)];
}

void TFormWindow::MakeImageViews(bool InClientArea) {
  for (const TPictureEntry& Picture : kPictures)
    if (Picture.InClientArea == InClientArea)
      ImageViews[static_cast<std::size_t>(Picture.View)] =
          new TImageView(FForm->ImageOf(Picture.View), this);
}

void TFormWindow::DeleteImageViews(bool InClientArea) {
  for (auto Picture = kPictures.rbegin(); Picture != kPictures.rend(); ++Picture)
    if (Picture->InClientArea == InClientArea)
      delete ImageViews[static_cast<std::size_t>(Picture->View)];
}

void ReportInMessageBox(const std::string& Message) {
  static bool BoxOpen = false;
  ReportOnStandardError(Message);
  if (BoxOpen) return;
  BoxOpen = true;
  QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationDisplayName(),
                        ToQString(Tr(Message)));
  BoxOpen = false;
}

}  // namespace ferrodyn
