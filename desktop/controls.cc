#include "desktop/controls.h"

#include <QPainter>
#include <QSignalBlocker>

#include "desktop/language.h"
#include "words/translate.h"

namespace ferrodyn {

QImage SharedImage(const TBitmap& Picture) {
  const std::span<const std::uint32_t> Pixels = Picture.Pixels();
  if (Pixels.empty()) return QImage();
  return QImage(reinterpret_cast<const uchar*>(Pixels.data()), Picture.Width(), Picture.Height(),
                static_cast<qsizetype>(Picture.Width()) * 4, QImage::Format_RGBX8888);
}

// --- TImageView ---

TImageView::TImageView(TImage& Image, QWidget* Parent) : QWidget(Parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setGeometry(Image.Left(), Image.Top(), Image.Width(), Image.Height());
  Bind(Image);
}

TImageView::~TImageView() {
  FImage->OnUpdate = nullptr;
}

void TImageView::Bind(TImage& Image) {
  if (FImage != nullptr) FImage->OnUpdate = nullptr;
  FImage = &Image;
  FImage->OnUpdate = [this] { repaint(); };
  update();
}

QString TImageView::Hint() const {
  return ToQString(Tr(FImage->Hint));
}

void TImageView::SetPlacement(QRect DeviceRect, int Scale) {
  FDeviceRect = DeviceRect;
  FScale = Scale;
  update();
}

void TImageView::paintEvent(QPaintEvent* /*Event*/) {
  QPainter P(this);
  const QImage Picture = SharedImage(FImage->Picture());
  if (FDeviceRect.isEmpty()) {
    if (Picture.isNull())
      P.fillRect(rect(), Qt::white);
    else
      P.drawImage(0, 0, Picture);
    return;
  }
  P.fillRect(rect(), palette().window());
  if (Picture.isNull()) return;
  // The picture enlarged to whole device pixels, drawn where its device pixels are one for one
  // with the screen's: no painter scaling is left to resample it.
  const qreal Ratio = devicePixelRatioF();
  QImage Shown = FScale == 1 ? Picture
                             : Picture.scaled(Picture.width() * FScale, Picture.height() * FScale,
                                              Qt::IgnoreAspectRatio, Qt::FastTransformation);
  Shown.setDevicePixelRatio(Ratio);
  const QPointF Origin = QPointF(mapTo(window(), QPoint(0, 0))) * Ratio;
  P.drawImage((QPointF(FDeviceRect.topLeft()) - Origin) / Ratio, Shown);
}

// --- TTrackBarView ---

TTrackBarView::TTrackBarView(TTrackBar& TrackBar, QWidget* Parent)
    : QSlider(Qt::Horizontal, Parent), FTrackBar(&TrackBar) {
  setGeometry(TrackBar.Left(), TrackBar.Top(), TrackBar.Width(), TrackBar.Height());
  setTickPosition(QSlider::TicksBelow);
  setTickInterval(1);
  setSingleStep(TrackBar.LineSize());
  setPageStep(TrackBar.PageSize());
  setFocusPolicy(Qt::StrongFocus);
  Show();
  FTrackBar->OnUpdate = [this] { Show(); };
  connect(this, &QSlider::valueChanged, this, [this](int Value) { FTrackBar->Scrolled(Value); });
}

TTrackBarView::~TTrackBarView() {
  FTrackBar->OnUpdate = nullptr;
}

void TTrackBarView::Bind(TTrackBar& TrackBar) {
  FTrackBar->OnUpdate = nullptr;
  FTrackBar = &TrackBar;
  FTrackBar->OnUpdate = [this] { Show(); };
  Show();
}

void TTrackBarView::Show() {
  const QSignalBlocker Blocker(this);
  setRange(FTrackBar->Min(), FTrackBar->Max());
  setValue(FTrackBar->Position());
}

// --- TButtonView ---

TButtonView::TButtonView(TButton& Button, QWidget* Parent)
    : QPushButton(ToQString(Tr(Button.Caption())), Parent), FButton(&Button) {
  setGeometry(Button.Left(), Button.Top(), Button.Width(), Button.Height());
  setEnabled(Button.Enabled());
  FButton->OnUpdate = [this] { setEnabled(FButton->Enabled()); };
  connect(this, &QPushButton::clicked, this, [this] { FButton->Click(); });
}

TButtonView::~TButtonView() {
  FButton->OnUpdate = nullptr;
}

void TButtonView::Bind(TButton& Button) {
  FButton->OnUpdate = nullptr;
  FButton = &Button;
  setText(ToQString(Tr(FButton->Caption())));
  setEnabled(FButton->Enabled());
  FButton->OnUpdate = [this] { setEnabled(FButton->Enabled()); };
}

// --- TTimerClock ---

TTimerClock::TTimerClock(TTimer& Timer, QObject* Parent) : QObject(Parent), FTimer(&Timer) {
  FClock.setTimerType(Qt::PreciseTimer);
  connect(&FClock, &QTimer::timeout, this, [this] { FTimer->Tick(); });
  FTimer->OnUpdate = [this] { Follow(); };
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

void TTimerClock::Follow() {
  FClock.setInterval(FTimer->Interval());
  if (FTimer->Enabled() && !FClock.isActive())
    FClock.start();
  else if (!FTimer->Enabled())
    FClock.stop();
}

}  // namespace ferrodyn
