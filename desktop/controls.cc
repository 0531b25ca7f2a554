/*
 * Ties the form's components and descriptions to Qt widgets. The image view and the clock set
 * themselves as their component's OnUpdate and clear it when they are bound elsewhere or
 * destroyed, so the component must still exist then. The slider, button and lists are written by
 * Show, with signals blocked where a write would look like the user's input. A sharp image view
 * draws late: a change only marks its drawing stale, and the next paint makes a new one.
 */
#include "desktop/controls.h"

#include <QAccessible>
#include <QPainter>
#include <QSignalBlocker>
#include <cmath>
#include <utility>

#include "desktop/language.h"
#include "scene/geometry.h"
#include "words/translate.h"

namespace ferrodyn {

// An empty bitmap gives a null QImage, which the callers test for. A row is four bytes a pixel
// without padding, so a width of 3 gives 12.
QImage SharedImage(const TBitmap& Picture) {
  const std::span<const std::uint32_t> Pixels = Picture.Pixels();
  if (Pixels.empty()) return QImage();
  return QImage(reinterpret_cast<const uchar*>(Pixels.data()), Picture.Width(), Picture.Height(),
                static_cast<qsizetype>(Picture.Width()) * 4, QImage::Format_RGBX8888);
}

// --- TImageView ---

TImageView::TImageView(TImage& Image, QWidget* Parent) : QWidget(Parent) {
  // Qt does not clear the widget before a paint any more, so paintEvent has to cover the
  // background itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setGeometry(Image.Left(), Image.Top(), Image.Width(), Image.Height());
  Bind(Image);
}

TImageView::~TImageView() {
  FImage->OnUpdate = nullptr;
}

void TImageView::Bind(TImage& Image) {
  // The callback holds this view's pointer, so the old image lets go of it before the new one
  // takes it. FImage is null only at the constructor's call.
  if (FImage != nullptr) FImage->OnUpdate = nullptr;
  FImage = &Image;
  // Exact, the picture is shown at once. Sharp, its scene is drawn at the next paint: the
  // several views one handler changes are then drawn once each, in one paint, from the state the
  // handler left.
  FImage->OnUpdate = [this] {
    Forget();
    if (FSceneSource)
      update();
    else
      repaint();
  };
  Forget();
  update();
}

void TImageView::SetPlacement(QRect DeviceRect, double Scale) {
  // The same placement again keeps the sharp drawing. After SetScale the test fails whatever the
  // rectangle, so the view leaves its own corner.
  if (!FOwnPlace && DeviceRect == FDeviceRect && Scale == FScale) return;
  FOwnPlace = false;
  FDeviceRect = DeviceRect;
  FScale = Scale;
  Forget();
  update();
}

void TImageView::SetScale(double Scale) {
  const qreal Ratio = devicePixelRatioF();
  // A device pixel more each way than the picture: its corner is the first whole device pixel
  // at or after the widget's.
  setFixedSize(static_cast<int>(std::ceil((ScaledSize(FImage->Width(), Scale) + 1) / Ratio)),
               static_cast<int>(std::ceil((ScaledSize(FImage->Height(), Scale) + 1) / Ratio)));
  if (FOwnPlace && Scale == FScale) return;
  FOwnPlace = true;
  FDeviceRect = QRect();
  FScale = Scale;
  Forget();
  update();
}

QRect TImageView::DeviceRect() const {
  if (!FOwnPlace) return FDeviceRect;
  const qreal Ratio = devicePixelRatioF();
  const QPointF Origin = QPointF(mapTo(window(), QPoint(0, 0))) * Ratio;
  // An origin of 10 logical pixels at a ratio of 1.25 is 12.5 and goes up to 13. The 1e-9 keeps a
  // whole number with a tiny rounding error from going up to the next.
  return QRect(static_cast<int>(std::ceil(Origin.x() - 1e-9)),
               static_cast<int>(std::ceil(Origin.y() - 1e-9)), ScaledSize(FImage->Width(), FScale),
               ScaledSize(FImage->Height(), FScale));
}

void TImageView::SetSceneSource(TSceneSource Source) {
  FSceneSource = std::move(Source);
  Forget();
  update();
}

void TImageView::Forget() {
  FDrawn = false;
}

// The image can borrow the bitmap's or the renderer's pixels, so it is for use at once, before
// either is drawn again.
QImage TImageView::Shown() {
  if (!FSceneSource) {
    const QImage Picture = SharedImage(FImage->Picture());
    // The cast drops a fraction, so an exact view needs a whole scale.
    const int Whole = static_cast<int>(FScale);
    if (Picture.isNull() || Whole == 1) return Picture;
    return Picture.scaled(Picture.width() * Whole, Picture.height() * Whole, Qt::IgnoreAspectRatio,
                          Qt::FastTransformation);
  }
  // A paint with no Forget before it, as when the window is uncovered, uses the kept drawing
  // again.
  if (!FDrawn) {
    (void)FRenderer.Render(FSceneSource(FScale), FScale);
    FDrawn = true;
    ++FRenders;
  }
  const TSharpPicture& Sharp = FRenderer.Picture();
  return QImage(reinterpret_cast<const uchar*>(Sharp.Pixels.data()), Sharp.Width, Sharp.Height,
                static_cast<qsizetype>(Sharp.Width) * 4, QImage::Format_RGBX8888);
}

void TImageView::paintEvent(QPaintEvent* /*Event*/) {
  QPainter P(this);
  const QImage Picture = SharedImage(FImage->Picture());
  const QRect Place = DeviceRect();
  if (Place.isEmpty()) {
    if (Picture.isNull())
      P.fillRect(rect(), Qt::white);
    else
      P.drawImage(0, 0, Picture);
    return;
  }
  P.fillRect(rect(), palette().window());
  if (Picture.isNull()) return;
  // The picture in device pixels, drawn where they are one for one with the screen's: no
  // painter scaling is left to resample it.
  const qreal Ratio = devicePixelRatioF();
  QImage Device = Shown();
  Device.setDevicePixelRatio(Ratio);
  const QPointF Origin = QPointF(mapTo(window(), QPoint(0, 0))) * Ratio;
  // The offset is worked out in device pixels and divided by the ratio for the painter: a place at
  // 16 with the widget at 15 and a ratio of 1.5 gives 0.67 logical, one device pixel.
  P.drawImage((QPointF(Place.topLeft()) - Origin) / Ratio, Device);
}

// --- TTrackBarView ---

TTrackBarView::TTrackBarView(QWidget* Parent) : QSlider(Qt::Horizontal, Parent) {
  setTickPosition(QSlider::TicksBelow);
  setTickInterval(1);
  setFocusPolicy(Qt::StrongFocus);
  connect(this, &QSlider::valueChanged, this, [this](int Value) {
    if (OnScrolled) OnScrolled(Value);
  });
}

void TTrackBarView::Show(const TControlDescription& C) {
  {
    const QSignalBlocker Blocker(this);
    // The range goes before the value, which Qt clamps to it: going from 0..10 to 0..100, a value
    // of 50 set first would stop at 10.
    setRange(C.Min, C.Max);
    setSingleStep(C.LineStep);
    setPageStep(C.PageStep);
    setValue(C.Value);
  }
  setEnabled(C.Enabled);
  setAccessibleName(ToQString(C.Caption));
  setToolTip(ToQString(C.Hint));
  setAccessibleDescription(toolTip());
  const QString Spoken = ToQString(C.Spoken);
  // The words are compared, not the position, since they can change while the slider stands still.
  // FSpoken is stored before the event so that a screen reader asking in reply gets the new words.
  if (Spoken == FSpoken) return;
  FSpoken = Spoken;
  QAccessibleValueChangeEvent Event(this, value());
  QAccessible::updateAccessibility(&Event);
}

// --- TButtonView ---

TButtonView::TButtonView(QWidget* Parent) : QPushButton(Parent) {}

void TButtonView::Show(const TControlDescription& C) {
  setText(ToQString(C.Caption));
  setEnabled(C.Enabled);
  setToolTip(ToQString(C.Hint));
  setAccessibleDescription(toolTip());
}

// --- TChoiceView ---

TChoiceView::TChoiceView(QWidget* Parent) : QComboBox(Parent) {
  setFocusPolicy(Qt::StrongFocus);
  connect(this, &QComboBox::currentIndexChanged, this, [this](int Index) {
    if (OnChosen) OnChosen(Index);
  });
}

void TChoiceView::Show(const TControlDescription& C) {
  ShowItems(*this, C);
  setEnabled(C.Enabled);
  setAccessibleName(ToQString(C.Caption));
  setToolTip(ToQString(C.Hint));
  setAccessibleDescription(toolTip());
}

// --- A list box ---

void ShowItems(QComboBox& Box, const TControlDescription& C) {
  const QSignalBlocker Blocker(&Box);
  // Entries are added or dropped at the end and the rest reworded in place, so the list is not
  // emptied on each change.
  const int Count = static_cast<int>(C.Items.size());
  while (Box.count() > Count) Box.removeItem(Box.count() - 1);
  while (Box.count() < Count) Box.addItem(QString());
  for (int I = 0; I < Count; ++I) {
    const TItem& Item = C.Items[static_cast<std::size_t>(I)];
    Box.setItemText(I, ToQString(Item.Caption));
    // The empty QVariant clears spoken words left by an earlier description.
    Box.setItemData(I, Item.Spoken.empty() ? QVariant() : QVariant(ToQString(Item.Spoken)),
                    Qt::AccessibleTextRole);
  }
  Box.setCurrentIndex(C.Value);
}

// --- TTimerClock ---

TTimerClock::TTimerClock(TTimer& Timer, QObject* Parent) : QObject(Parent), FTimer(&Timer) {
  // Qt's default timer type may be off by about 5 percent, which would make the ticks uneven.
  FClock.setTimerType(Qt::PreciseTimer);
  connect(&FClock, &QTimer::timeout, this, [this] {
    if (OnTick)
      OnTick(*FTimer);
    else
      FTimer->Tick();
  });
  FTimer->OnUpdate = [this] { Follow(); };
  // Picks up a timer that was already enabled before the binding.
  Follow();
}

TTimerClock::~TTimerClock() {
  FTimer->OnUpdate = nullptr;
}

void TTimerClock::Bind(TTimer& Timer) {
  FTimer->OnUpdate = nullptr;
  FTimer = &Timer;
  FTimer->OnUpdate = [this] { Follow(); };
  Follow();
}

// Brings the QTimer into line with the component's interval and enabled state. The interval is set
// first, so a start already uses it.
void TTimerClock::Follow() {
  FClock.setInterval(FTimer->Interval());
  if (FTimer->Enabled() && !FClock.isActive())
    FClock.start();
  else if (!FTimer->Enabled())
    FClock.stop();
}

}  // namespace ferrodyn
