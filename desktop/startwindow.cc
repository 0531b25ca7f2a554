#include "desktop/startwindow.h"

#include <QSettings>
#include <optional>
#include <string>

#include "desktop/language.h"
#include "state/options.h"

namespace ferrodyn {

namespace {

// The settings file's folder and name, as QSettings makes its path from them.
const QString kOrganisation = QStringLiteral("ferrodyn");
const QString kApplication = QStringLiteral("ferrodyn");
// The window's keys, in one group: QWidget::saveGeometry's bytes, the pixels as --pixels names
// them, and the zoom.
const QString kWindow = QStringLiteral("window");
const QString kGeometry = QStringLiteral("window/geometry");
const QString kPixels = QStringLiteral("window/pixels");
const QString kZoom = QStringLiteral("window/zoom");

const TOption& PixelsOption() {
  return *FindOption("--pixels", kInDesktop);
}

// The remembered pixels: exact (true) or sharp; nothing where none are, or not understood.
std::optional<bool> RememberedExactPixels(const QSettings& Settings) {
  const TOption& Pixels = PixelsOption();
  const std::optional<long long> Choice =
      ReadValue(Pixels, Settings.value(kPixels).toString().toStdString());
  if (!Choice) return std::nullopt;
  return Pixels.Words[static_cast<std::size_t>(*Choice)] == "exact";
}

}  // namespace

std::unique_ptr<TFormWindow> OpenWindow(const TStartRequest& Start) {
  const TLinkRequest& Link = Start.Link;
  if (Link.Language.empty())
    UseSystemLanguage();
  else
    UseLanguage(Link.Language);
  QSettings Settings(kOrganisation, kApplication);
  if (Start.ResetWindow) Settings.remove(kWindow);
  const bool Exact =
      Link.State.ExactPixels.value_or(RememberedExactPixels(Settings).value_or(false));
  auto Window = std::make_unique<TFormWindow>(nullptr, Exact);
  if (!Window->Form().Created()) return Window;
  // The remembered size and place; nothing remembered (or not understood), the first start's.
  if (!Window->restoreGeometry(Settings.value(kGeometry).toByteArray())) Window->PlaceFirst();
  Window->SetZoomLimit(Settings.value(kZoom, 0).toInt());
  Window->SetLabels(Link.State.Labels.value_or(true));
  Window->show();
  Window->FollowLink(Link);
  // A link that presents opens the presentation, as F5 does; Escape leaves it.
  if (Link.Present) Window->TogglePresentation();
  return Window;
}

void RememberWindow(const TFormWindow& Window, const TStartRequest& Start) {
  QSettings Settings(kOrganisation, kApplication);
  Settings.setValue(kGeometry, Window.saveGeometry());
  Settings.setValue(kZoom, Window.ZoomLimit());
  if (Start.Link.State.ExactPixels != Window.ExactPixels()) {
    const TOption& Pixels = PixelsOption();
    const std::string_view Word = Pixels.Words[Window.ExactPixels() ? 1 : 0];
    Settings.setValue(kPixels, QString::fromUtf8(Word.data(), static_cast<qsizetype>(Word.size())));
  }
}

}  // namespace ferrodyn
