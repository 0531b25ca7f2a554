// The desktop window: a TForm1 shown with Qt widgets at its components' places, in an 11-pixel
// sans-serif font so "Start Rotation" fits its button, and below them a panel with the operating
// point in numbers, the legend of the colours, the machine's settings, the time controls, and
// the power flow with the load. The window can be
// resized, maximised and shown full screen: the client area is then enlarged by the largest
// factor that fits, and centred. The pictures are drawn sharp at that factor in device pixels,
// any factor; with exact pixels they are the window's own pixels, enlarged by the largest whole
// factor that fits.
#pragma once

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QToolButton>
#include <QWidget>
#include <array>
#include <memory>
#include <string_view>

#include "desktop/animationbar.h"
#include "desktop/controls.h"
#include "desktop/loadpanel.h"
#include "panel/description.h"
#include "state/links.h"
#include "window/ferrodyna.h"

namespace ferrodyn {

class TFormWindow : public QWidget {
 public:
  // Creates the window's TForm1 (which runs FormCreate) and the widgets that show it, the
  // pictures sharp or, ExactPixels, as the window's exact pixels.
  explicit TFormWindow(QWidget* Parent = nullptr, bool ExactPixels = false);
  ~TFormWindow() override;

  [[nodiscard]] TForm1& Form() { return *FForm; }

  // The panel below the form's client area, pixels: the readouts and the legend, then the row
  // of the machine's settings.
  static constexpr int kReadoutsHeight = 62;
  static constexpr int kSettingsHeight = 34;
  static constexpr int kPanelHeight = kReadoutsHeight + kSettingsHeight;
  // Everything below the client area: the panel, the time controls, the power and the load.
  // On a screen too small for all of it at one device pixel per picture pixel (a maximised
  // window on a small screen), the power and load panel is left out, never the pictures: the
  // least below the area is kLeastBelowArea.
  static constexpr int kBelowArea = kPanelHeight + TAnimationBar::kHeight + TLoadPanel::kHeight;
  static constexpr int kLeastBelowArea = kPanelHeight + TAnimationBar::kHeight;
  // What stands below the area now: kBelowArea, or kLeastBelowArea while the power and load
  // panel is left out.
  [[nodiscard]] int BelowArea() const { return FBelowArea; }

  // The client area's device pixels per picture pixel (a whole number with exact pixels), and
  // its top left corner in the window's device pixels.
  [[nodiscard]] double Scale() const { return FScale; }
  [[nodiscard]] QPoint AreaOrigin() const { return FAreaOrigin; }

  // The pictures as the window's exact pixels, each a square of whole device pixels, or sharp.
  [[nodiscard]] bool ExactPixels() const { return FExactPixels; }
  void SetExactPixels(bool Exact);
  // Maximised or full screen, the scale the zoom keys chose (0: as large as fits); a normal
  // window's zoom is its size.
  [[nodiscard]] int ZoomLimit() const { return FScaleLimit; }
  void SetZoomLimit(int Limit);

  // Moves the window to the state Request asks for as the user's input (panel/follow.h), and
  // shows it.
  void FollowLink(const TLinkRequest& Request);

  // The window's actions, each with its shortcut, also in the Menu button's menu.
  void ToggleFullScreen();  // F11
  void ZoomIn();            // Ctrl+Plus: the next whole number of device pixels per picture pixel
  void ZoomOut();           // Ctrl+Minus
  void ZoomReset();         // Ctrl+0: one device pixel per picture pixel
  void CopyPicture();       // Ctrl+C: the client area's pictures, as window.png holds them
  void SavePictures();      // Ctrl+S: asks for a folder, then SavePicturesTo
  void SaveSvgs();          // asks for a folder, then SaveSvgsTo
  void SavePdf();           // asks for a file, then SavePdfTo
  void ShowKeyHelp();       // F1 or ?: the keys, in a dialog that Escape closes
  // Ctrl+R: back to the start-up state, settings and time controls included: a new TForm1,
  // which runs its start-up, shown by the same widgets. Where its start-up fails (reported as
  // every handler's error is), the window stays as it was and this returns false.
  bool Reset();
  // Writes the exporter's five PNGs of the window as it is into Folder, each complete before
  // any is renamed into place. Returns an empty string, or the problem in a sentence.
  [[nodiscard]] QString SavePicturesTo(const QString& Folder);
  // The same five pictures as the exporter's svg writes them, into Folder, as SavePicturesTo.
  [[nodiscard]] QString SaveSvgsTo(const QString& Folder);
  // The exporter's PDF of the window and its views, written to File, which appears only
  // complete. Returns an empty string, or the problem in a sentence.
  [[nodiscard]] QString SavePdfTo(const QString& File);
  QToolButton* MenuButton;
  QAction* FullScreenAction;
  QAction* ExactPixelsAction;
  QAction* ResetAction;

  // The widgets, for tests that give input as a user does.
  TImageView* ImageView1;
  TImageView* ImageView2;
  TImageView* ImageView3;
  TTrackBarView* TrackBarView1;
  TButtonView* StartRotationView;
  // The keys' help, once F1 has opened it.
  QDialog* KeyHelp = nullptr;
  // The panel of the readouts: one stop of the Tab key, whose description a screen reader
  // reads as the readouts in words.
  QWidget* ReadoutsPanel = nullptr;
  // The panel's labels: the seven readouts in the order of ReadoutTexts, then the legend.
  std::array<QLabel*, 7> ReadoutLabels{};
  std::array<QLabel*, 4> LegendLabels{};
  // The settings: rotor resistance, voltage and stator resistance, each a slider with its value
  // beside it, and the button back to the rated machine.
  TTrackBarView* TrackBarView2;
  TTrackBarView* TrackBarView3;
  TTrackBarView* TrackBarView4;
  std::array<QLabel*, 3> SettingLabels{};
  TButtonView* RatedMachineView;
  // The time controls' row, beneath the panel.
  TAnimationBar* AnimationBar = nullptr;
  // Beneath it, the power flow's picture and numbers, and the load.
  TImageView* ImageView4 = nullptr;
  TLoadPanel* LoadPanel = nullptr;
  // The legend's entry of the load's characteristic, shown while a load is on.
  QLabel* LoadLegendLabel = nullptr;

 private:
  void BuildPanel();
  void BuildSettings();
  void BuildActions();
  // Every widget's accessible name and description, and the Tab key's order: the slip slider,
  // the button, the readouts, the settings, the menu, the time controls, the load.
  void NameWidgets();
  // Places the client area and the panel for the window's size and device pixel ratio.
  void Relayout();
  // The window's size in logical pixels that shows the client area at Scale.
  [[nodiscard]] QSize SizeFor(double Scale) const;
  // The views drawn sharp from the window's scenes, or exact, as FExactPixels says.
  void ShowPixels();
  // The user's input to the control Id (panel/input.h), then the window shown anew.
  void Input(std::string_view Id, int Value);
  // Shows what changed in the window's description since it was last shown (everything, the
  // first time), and the control Worked (the one the user just worked) in any case.
  void Update(std::string_view Worked = {});
  // Shows what D says under Name where the window's own widgets show it; false for a name
  // shown by the time controls' row or the load panel.
  bool Show(const TDescription& D, std::string_view Name);
  // The window's notifications of its state show it (outside the shell's own input and ticks).
  void Follow(TForm1& F);
  void Unfollow(TForm1& F);
  // Notified as the window's every notification: its controls' updates, the load's and the
  // time controls'.
  void Notify(TForm1& F, const TNotifyEvent& Notified);

  std::unique_ptr<TForm1> FForm;
  TLoadChoice FChoice;    // the load the load's controls show while none is on
  TDescription FShown;    // what the widgets show
  bool FInInput = false;  // within the shell's input
  // Sets a flag for its lifetime.
  struct TInInput {
    explicit TInInput(bool& Flag) : FFlag(Flag) { FFlag = true; }
    ~TInInput() { FFlag = false; }
    bool& FFlag;
  };
  TTimerClock* FClock;
  QWidget* FSettingsRow = nullptr;
  bool FExactPixels = false;
  double FScale = 1;
  int FBelowArea = kBelowArea;
  int FScaleLimit = 0;  // maximised or full screen: the zoom's scale; 0 none
  QPoint FAreaOrigin;
  QString FLastFolder;
  bool FFollowsScreen = false;  // Relayout on a change of screen is connected

 protected:
  void resizeEvent(QResizeEvent* Event) override;
  void showEvent(QShowEvent* Event) override;
  void changeEvent(QEvent* Event) override;
};

// Reports a handler's error as a desktop program does: a line on stderr and a message box.
// While one box is open, errors from handlers that run under its event loop (timer ticks, say)
// go to stderr only, so boxes do not stack up.
void ReportInMessageBox(const std::string& Message);

}  // namespace ferrodyn
