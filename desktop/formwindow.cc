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
#include <QStyleOptionFocusRect>
#include <QStylePainter>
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
#include "tools/export/outputcheck.h"
#include "tools/export/pictures.h"
#include "tools/export/vectors.h"
#include "window/dispatch.h"
#include "window/readouts.h"
#include "words/captions.h"
#include "words/describe.h"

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
  ImageView1 = new TImageView(*FForm->Image1, this);
  ImageView2 = new TImageView(*FForm->Image2, this);
  ImageView3 = new TImageView(*FForm->Image3, this);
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
  BuildPanel();
  BuildSettings();
  AnimationBar = new TAnimationBar(this, this);
  ImageView4 = new TImageView(*FForm->Image4, this);
  LoadPanel = new TLoadPanel(this);
  TrackBarView1->OnScrolled = [this](int Position) { Input("slip", Position); };
  connect(StartRotationView, &QPushButton::clicked, this, [this] { Input("start-rotation", 0); });
  TrackBarView2->OnScrolled = [this](int Percent) { Input("rotor-resistance", Percent); };
  TrackBarView3->OnScrolled = [this](int Percent) { Input("voltage", Percent); };
  TrackBarView4->OnScrolled = [this](int Percent) { Input("stator-resistance", Percent); };
  connect(RatedMachineView, &QPushButton::clicked, this, [this] { Input("rated-machine", 0); });
  AnimationBar->OnInput = [this](std::string_view Id, int Value) { Input(Id, Value); };
  LoadPanel->OnInput = [this](std::string_view Id, int Value) { Input(Id, Value); };
  Follow(*FForm);
  BuildActions();
  Update();
  NameWidgets();
  ShowPixels();
  // At start, the area as large as the screen's device pixel ratio makes it, never less than
  // one device pixel a picture pixel: sharp, at the ratio itself; exact, at the nearest whole
  // number (two device pixels a picture pixel at a ratio of 1.5 or 2).
  const qreal Ratio = devicePixelRatioF();
  setMinimumSize(SizeFor(1) - QSize(0, kBelowArea - kLeastBelowArea));
  resize(SizeFor(FExactPixels ? std::max(1.0, std::round(Ratio)) : std::max(1.0, Ratio)));
  Relayout();
}

void TFormWindow::SetExactPixels(bool Exact) {
  if (Exact == FExactPixels) return;
  FExactPixels = Exact;
  ShowPixels();
  Relayout();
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
  const std::array<std::pair<TImageView*, TPictureView>, 4> Views = {
      {{ImageView1, TPictureView::Section},
       {ImageView2, TPictureView::Phasor},
       {ImageView3, TPictureView::Chart},
       {ImageView4, TPictureView::Power}}};
  for (const auto& [View, Picture] : Views) {
    if (FExactPixels)
      View->SetSceneSource(nullptr);
    else
      View->SetSceneSource(
          [this, Picture](double Scale) { return FForm->SceneOf(Picture, Scale); });
  }
}

QSize TFormWindow::SizeFor(double Scale) const {
  const qreal Ratio = devicePixelRatioF();
  // Whole device pixels that hold the area, then the logical pixels that hold those.
  const int Width = static_cast<int>(std::ceil(std::ceil(TForm1::kClientWidth * Scale) / Ratio));
  const int Height = static_cast<int>(std::ceil(std::ceil(TForm1::kClientHeight * Scale) / Ratio));
  return QSize(std::max(Width, static_cast<int>(TForm1::kClientWidth)), Height + kBelowArea);
}

void TFormWindow::Relayout() {
  const qreal Ratio = devicePixelRatioF();
  const int DeviceWidth = static_cast<int>(std::floor(width() * Ratio));
  FBelowArea = std::floor((height() - kBelowArea) * Ratio) >= TForm1::kClientHeight
                   ? kBelowArea
                   : kLeastBelowArea;
  const int DeviceHeight = static_cast<int>(std::floor((height() - FBelowArea) * Ratio));
  // Exact, the largest whole factor that fits; sharp, the largest factor, up to the largest the
  // pictures are drawn at. Never less than one.
  double Scale = 1;
  if (FExactPixels)
    Scale = std::max(
        1, std::min(DeviceWidth / TForm1::kClientWidth, DeviceHeight / TForm1::kClientHeight));
  else
    Scale = std::clamp(std::min(static_cast<double>(DeviceWidth) / TForm1::kClientWidth,
                                static_cast<double>(DeviceHeight) / TForm1::kClientHeight),
                       1.0, kMaxSharpScale);
  if (FScaleLimit > 0) Scale = std::min(Scale, static_cast<double>(FScaleLimit));
  FScale = Scale;
  const int AreaHeight = ScaledSize(TForm1::kClientHeight, Scale);
  FAreaOrigin = QPoint(std::max(0, (DeviceWidth - ScaledSize(TForm1::kClientWidth, Scale)) / 2),
                       std::max(0, (DeviceHeight - AreaHeight) / 2));
  TForm1& F = *FForm;
  const std::array<std::pair<TImageView*, const TImage*>, 3> Views = {
      {{ImageView1, F.Image1.get()}, {ImageView2, F.Image2.get()}, {ImageView3, F.Image3.get()}}};
  for (const auto& [View, Image] : Views) {
    const QRect Device = Scaled(*Image, FAreaOrigin, Scale);
    View->setGeometry(Covering(Device, Ratio));
    View->SetPlacement(Device, Scale);
  }
  // The slider and the button keep their places on the enlarged area, their text with it.
  QFont Font = font();
  Font.setPixelSize(std::max(kFontPixels, qRound(kFontPixels * Scale / Ratio)));
  TrackBarView1->setGeometry(Nearest(Scaled(*F.TrackBar1, FAreaOrigin, Scale), Ratio));
  StartRotationView->setGeometry(Nearest(Scaled(*F.StartRotation, FAreaOrigin, Scale), Ratio));
  StartRotationView->setFont(Font);
  // The panel at its own size, centred below the area.
  const int Left = std::max(0, (width() - TForm1::kClientWidth) / 2);
  const int Top = static_cast<int>(std::ceil((FAreaOrigin.y() + AreaHeight) / Ratio));
  ReadoutsPanel->setGeometry(Left, Top, TForm1::kClientWidth, kReadoutsHeight);
  FSettingsRow->setGeometry(Left, Top + kReadoutsHeight, TForm1::kClientWidth, kSettingsHeight);
  AnimationBar->setGeometry(Left, Top + kPanelHeight, TForm1::kClientWidth, TAnimationBar::kHeight);
  // The power picture beside the panel's controls does not grow with the zoom: sharp, at the
  // ratio; exact, crisp at whole device pixels, as many per picture pixel as the ratio holds
  // whole.
  const int LoadTop = Top + kPanelHeight + TAnimationBar::kHeight;
  LoadPanel->setGeometry(Left, LoadTop, TForm1::kClientWidth, TLoadPanel::kHeight);
  LoadPanel->setVisible(FBelowArea == kBelowArea);
  ImageView4->setVisible(FBelowArea == kBelowArea);
  const double PowerScale =
      FExactPixels ? std::max(1.0, std::floor(Ratio + 1e-9))
                   : std::clamp(static_cast<double>(Ratio), kMinSharpScale, kMaxSharpScale);
  const QRect PowerDevice(static_cast<int>(std::ceil((Left + TLoadPanel::kPictureLeft) * Ratio)),
                          static_cast<int>(std::ceil((LoadTop + TLoadPanel::kPictureTop) * Ratio)),
                          ScaledSize(F.Image4->Width(), PowerScale),
                          ScaledSize(F.Image4->Height(), PowerScale));
  ImageView4->setGeometry(Covering(PowerDevice, Ratio));
  ImageView4->SetPlacement(PowerDevice, PowerScale);
  LoadPanel->SetPictureWidth(ImageView4->geometry().right() + 1 - Left - TLoadPanel::kPictureLeft);
  update();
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
    connect(Handle, &QWindow::screenChanged, this, [this] { Relayout(); });
    FFollowsScreen = true;
  }
  Relayout();
}

void TFormWindow::changeEvent(QEvent* Event) {
  QWidget::changeEvent(Event);
  if (Event->type() == QEvent::WindowStateChange) {
    FullScreenAction->setChecked(isFullScreen());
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
  ExactPixelsAction =
      Add(ToQString(Tr("Exact pixels")), {}, [this](bool Checked) { SetExactPixels(Checked); });
  ExactPixelsAction->setCheckable(true);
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
  ResetAction = Add(QString(), {QKeySequence(Qt::CTRL | Qt::Key_R)}, [this] { this->Reset(); });
  auto* Menu = new QMenu(this);
  Menu->addAction(FullScreenAction);
  Menu->addSeparator();
  Menu->addActions({In, Out, Reset, ExactPixelsAction});
  Menu->addSeparator();
  Menu->addActions({Copy, Save, SaveSvg, SavePdfAction});
  Menu->addSeparator();
  Menu->addAction(ResetAction);
  Menu->addAction(Keys);
  MenuButton->setMenu(Menu);
  MenuButton->setPopupMode(QToolButton::InstantPopup);
}

bool TFormWindow::Reset() {
  auto Fresh = std::make_unique<TForm1>();
  if (!Fresh->Created()) return false;
  TForm1& F = *Fresh;
  ImageView1->Bind(*F.Image1);
  ImageView2->Bind(*F.Image2);
  ImageView3->Bind(*F.Image3);
  FClock->Bind(*F.Timer1);
  ImageView4->Bind(*F.Image4);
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
  if (isFullScreen())
    showNormal();
  else
    showFullScreen();
}

// In a normal window the window's size follows the zoom; maximised or full screen, the area
// does, up to what fits. A window that would outgrow its screen is maximised instead.
void TFormWindow::ZoomIn() {
  const int Wanted = static_cast<int>(std::floor(FScale + 1e-9)) + 1;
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
  const int Wanted = std::max(1, static_cast<int>(std::ceil(FScale - 1e-9)) - 1);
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
  std::string Problem = CheckPictureFolder(Folder.toStdString(), kSvgFiles);
  if (Problem.empty()) {
    try {
      WriteSvgs(*FForm, Folder.toStdString());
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
    WritePdf(*FForm, File.toStdString());
    return {};
  } catch (const std::exception& E) {  // EExportError, or memory that ran out
    return ToQString(Tr("The PDF could not be saved: %1")).arg(QString::fromUtf8(E.what()));
  }
}

void TFormWindow::BuildPanel() {
  auto* Panel = new TFocusPanel(this);
  ReadoutsPanel = Panel;
  auto* Grid = new QGridLayout(Panel);
  Grid->setContentsMargins(24, 2, 18, 4);
  Grid->setHorizontalSpacing(16);
  Grid->setVerticalSpacing(2);
  // Slip, speed, mode and torque on the first row; the currents and the power factor below.
  constexpr int kRow[7] = {0, 0, 0, 0, 1, 1, 1};
  constexpr int kColumn[7] = {0, 1, 2, 3, 0, 1, 2};
  for (std::size_t I = 0; I < ReadoutLabels.size(); ++I) {
    ReadoutLabels[I] = new QLabel(Panel);
    ReadoutLabels[I]->setTextFormat(Qt::RichText);
    ReadoutLabels[I]->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Grid->addWidget(ReadoutLabels[I], kRow[I], kColumn[I]);
  }
  for (std::size_t I = 0; I < LegendLabels.size(); ++I) {
    LegendLabels[I] = new QLabel(Panel);
    LegendLabels[I]->setTextFormat(Qt::RichText);
    Grid->addWidget(LegendLabels[I], 2, static_cast<int>(I));
  }
  LoadLegendLabel = new QLabel(Panel);
  LoadLegendLabel->setTextFormat(Qt::RichText);
  LoadLegendLabel->setVisible(false);
  Grid->addWidget(LoadLegendLabel, 1, 3);
}

// A row below the readouts, the settings' labels lined up with the readouts' first two columns.
void TFormWindow::BuildSettings() {
  auto* Row = new QWidget(this);
  FSettingsRow = Row;
  auto* Layout = new QHBoxLayout(Row);
  Layout->setContentsMargins(24, 0, 18, 6);
  Layout->setSpacing(6);
  TrackBarView2 = new TTrackBarView(Row);
  TrackBarView3 = new TTrackBarView(Row);
  TrackBarView4 = new TTrackBarView(Row);
  RatedMachineView = new TButtonView(Row);
  const std::array<TTrackBarView*, 3> Views = {TrackBarView2, TrackBarView3, TrackBarView4};
  for (std::size_t I = 0; I < Views.size(); ++I) {
    // Ticks at every percent would run together: one every 100 %, 10 % and 25 %.
    Views[I]->setTickInterval(I == 0 ? 100 : I == 1 ? 10 : 25);
    Views[I]->setFixedWidth(110);
    SettingLabels[I] = new QLabel(Row);
    SettingLabels[I]->setTextFormat(Qt::RichText);
    // As wide as the widest value, so the slider beside it does not move.
    const QString Widest = I == 0   ? QStringLiteral("R2\u2032 = 0.400 (1000 %)")
                           : I == 1 ? QStringLiteral("U = 2.00 (100 %)")
                                    : QStringLiteral("R1 = 0.080 (200 %)");
    SettingLabels[I]->setMinimumWidth(SettingLabels[I]->fontMetrics().horizontalAdvance(Widest));
    Layout->addWidget(SettingLabels[I]);
    Layout->addWidget(Views[I]);
    Layout->addSpacing(10);
  }
  Layout->addStretch(1);
  Layout->addWidget(RatedMachineView);
  MenuButton = new QToolButton(Row);
  MenuButton->setText(ToQString(Tr(kMenuCaption)));
  MenuButton->setToolTip(ToQString(Tr(kMenuHint)));
  Layout->addWidget(MenuButton);
}

void TFormWindow::NameWidgets() {
  for (std::size_t I = 0; I < SettingLabels.size(); ++I)
    SettingLabels[I]->setBuddy(I == 0 ? TrackBarView2 : I == 1 ? TrackBarView3 : TrackBarView4);
  MenuButton->setAccessibleDescription(MenuButton->toolTip());
  // The window's rows from top to bottom, each from left to right.
  const std::array<QWidget*, 18> Order = {TrackBarView1,
                                          StartRotationView,
                                          ReadoutsPanel,
                                          TrackBarView2,
                                          TrackBarView3,
                                          TrackBarView4,
                                          RatedMachineView,
                                          MenuButton,
                                          AnimationBar->PauseButton,
                                          AnimationBar->StepBackButton,
                                          AnimationBar->StepForwardButton,
                                          AnimationBar->SpeedBox,
                                          AnimationBar->RotorViewBox,
                                          LoadPanel->LoadBox,
                                          LoadPanel->KindBox,
                                          LoadPanel->TorqueSlider,
                                          LoadPanel->GoToLoadPointButton,
                                          LoadPanel->RunUpButton};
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
  const std::array<std::pair<std::string_view, TImageView*>, 4> Views = {{{"section", ImageView1},
                                                                          {"phasor", ImageView2},
                                                                          {"chart", ImageView3},
                                                                          {"power", ImageView4}}};
  for (const auto& [Id, View] : Views) {
    if (Name != Id) continue;
    View->setAccessibleName(ToQString(C->Caption));
    View->setToolTip(ToQString(C->Hint));
    // The views say what they show now; the power picture, what it is.
    View->setAccessibleDescription(ToQString(Id == "power" ? C->Hint : C->Spoken));
    return Id != "power";  // the load panel shows the power's hint too
  }
  const std::array<std::pair<std::string_view, TTrackBarView*>, 4> Sliders = {
      {{"slip", TrackBarView1},
       {"rotor-resistance", TrackBarView2},
       {"voltage", TrackBarView3},
       {"stator-resistance", TrackBarView4}}};
  for (const auto& [Id, Slider] : Sliders) {
    if (Name != Id) continue;
    Slider->Show(*C);
    if (Slider != TrackBarView1) {
      QLabel* Label = SettingLabels[Slider == TrackBarView2 ? 0 : Slider == TrackBarView3 ? 1 : 2];
      Label->setText(ToQString(C->ValueText));
      Label->setToolTip(Slider->toolTip());
    }
    return true;
  }
  if (Name == "start-rotation") {
    StartRotationView->Show(*C);
  } else if (Name == "rated-machine") {
    RatedMachineView->Show(*C);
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
    for (std::size_t I = 0; I < LegendLabels.size(); ++I)
      LegendLabels[I]->setText(Swatch(D.Legend[I].Color) + ToQString(D.Legend[I].Text));
    // The load's entry, after the window's four while a load is on.
    LoadLegendLabel->setVisible(D.Legend.size() > LegendLabels.size());
    if (D.Legend.size() > LegendLabels.size())
      LoadLegendLabel->setText(Swatch(D.Legend.back().Color) + ToQString(D.Legend.back().Text));
  } else {
    return false;
  }
  return true;
}

// The widgets unbind themselves from the form's components before the form goes.
TFormWindow::~TFormWindow() {
  Unfollow(*FForm);
  delete LoadPanel;
  delete ImageView4;
  delete RatedMachineView;
  delete TrackBarView4;
  delete TrackBarView3;
  delete TrackBarView2;
  delete AnimationBar;
  AnimationBar = nullptr;
  delete FClock;
  delete StartRotationView;
  delete TrackBarView1;
  delete ImageView3;
  delete ImageView2;
  delete ImageView1;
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
