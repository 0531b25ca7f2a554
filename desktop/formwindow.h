// The desktop window: a TForm1 shown with Qt widgets at its components' places, in an 11-pixel
// sans-serif font so "Start Rotation" fits its button, and a panel of the controls in groups:
// the operating point in numbers with the legend of the colours, the machine's settings, the
// time controls, the load, and the power flow. In a landscape window the client area takes the
// height and the panel stands beside it; in a tall or narrow one, below it (desktop/layout.h);
// the panel scrolls where its groups need more room. The client area is enlarged by the largest
// factor that fits and drawn sharp at that factor in device pixels, any factor; with exact
// pixels the pictures are the window's own pixels, enlarged by the largest whole factor that
// fits. Presenting, the client area is alone, full screen.
#pragma once

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QToolButton>
#include <QWidget>
#include <array>
#include <cstddef>
#include <memory>
#include <string_view>

#include "desktop/animationbar.h"
#include "desktop/controls.h"
#include "desktop/layout.h"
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

  // The least height of the panel below the client area, logical pixels: the window's least
  // height is the area's at one device pixel per picture pixel and this.
  static constexpr int kLeastPanelHeight = 232;
  // The height the panel wants below the area: the window puts it beside the area where that
  // shows the pictures larger than a panel this high below them would. Below, the area takes
  // what leaves the panel its least height.
  static constexpr int kPanelBelowHeight = 300;
  // The most width the panel takes beside the area; the rest centres the two.
  static constexpr int kPanelMaxWidth = 440;

  // Where the area and the panel stand now.
  [[nodiscard]] const TLayout& Layout() const { return FLayout; }
  // The window's size in logical pixels that shows the client area at Scale, the panel beside
  // it as high as it needs to show every group where the window stays landscape (and no lower
  // than the area).
  [[nodiscard]] QSize SizeFor(double Scale) const;

  // The client area's device pixels per picture pixel (a whole number with exact pixels), and
  // its top left corner in the window's device pixels.
  [[nodiscard]] double Scale() const { return FLayout.Scale; }
  [[nodiscard]] QPoint AreaOrigin() const { return FLayout.AreaOrigin; }

  // The pictures as the window's exact pixels, each a square of whole device pixels, or sharp.
  [[nodiscard]] bool ExactPixels() const { return FExactPixels; }
  void SetExactPixels(bool Exact);
  // Whether the sharp pictures, and the SVG and PDF saved, carry their words ("Labels").
  [[nodiscard]] bool Labels() const { return FLabels; }
  void SetLabels(bool Labels);
  // Maximised or full screen, the scale the zoom keys chose (0: as large as fits); a normal
  // window's zoom is its size.
  [[nodiscard]] int ZoomLimit() const { return FScaleLimit; }
  void SetZoomLimit(int Limit);

  // The window's place on a first start, when nothing is remembered: about four fifths of its
  // screen's available area, centred, with the pictures as large as fit; never smaller than it
  // opens, on a screen too small for that.
  void PlaceFirst();

  // Moves the window to the state Request asks for as the user's input (panel/follow.h), and
  // shows it.
  void FollowLink(const TLinkRequest& Request);

  // The window's actions, each with its shortcut, also in the Menu button's menu.
  void ToggleFullScreen();  // F11
  // F5: the pictures, the slip slider and the button alone, full screen, as large as they fit;
  // Escape (or F5 again) leaves it for the window as it was, maximised or not, at its size.
  void TogglePresentation();
  void LeavePresentation();
  [[nodiscard]] bool Presenting() const { return FPresenting; }
  void ZoomIn();        // Ctrl+Plus: the next whole number of device pixels per picture pixel
  void ZoomOut();       // Ctrl+Minus
  void ZoomReset();     // Ctrl+0: one device pixel per picture pixel
  void CopyPicture();   // Ctrl+C: the client area's pictures, as window.png holds them
  void SavePictures();  // Ctrl+S: asks for a folder, then SavePicturesTo
  void SaveSvgs();      // asks for a folder, then SaveSvgsTo
  void SavePdf();       // asks for a file, then SavePdfTo
  // Asks for a file, proposing DataFile(), then SaveDataTo.
  void SaveData();
  void ShowKeyHelp();  // F1 or ?: the keys, in a dialog that Escape closes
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
  // The table of the present machine's numbers at every slider position, as the exporter's
  // curves writes it, in the language's form (German: decimal commas), written to File, which
  // appears only complete. Returns an empty string, or the problem in a sentence.
  [[nodiscard]] QString SaveDataTo(const QString& File);
  // The file Save data proposes: the table's name (state/links.h's DataName) for the present
  // machine, in the folder pictures were last saved in (else the home folder).
  [[nodiscard]] QString DataFile() const;
  // The scenario kScenarios[Index] (words/scenarios.h), opened as its link would open the
  // window: back to the start-up state as Reset, then its link followed. False where Reset fails.
  bool OpenScenario(std::size_t Index);
  QToolButton* MenuButton;
  QAction* FullScreenAction;
  QAction* PresentationAction;
  QAction* ExactPixelsAction;
  QAction* LabelsAction;
  QAction* ResetAction;
  QAction* SaveDataAction;
  // The scenarios' submenu: an action for each, in kScenarios' order.
  QMenu* ScenariosMenu;

  // The widgets, for tests that give input as a user does. The pictures' views, one for each of
  // kPictures (window/pictures.h), in its order; ImageView1 .. ImageView4 name them.
  std::array<TImageView*, kPictures.size()> ImageViews{};
  TImageView*& ImageView1 = ImageViews[static_cast<std::size_t>(TPictureView::Section)];
  TImageView*& ImageView2 = ImageViews[static_cast<std::size_t>(TPictureView::Phasor)];
  TImageView*& ImageView3 = ImageViews[static_cast<std::size_t>(TPictureView::Chart)];
  TImageView*& ImageView4 = ImageViews[static_cast<std::size_t>(TPictureView::Power)];
  TTrackBarView* TrackBarView1;
  TButtonView* StartRotationView;
  // The keys' help, once F1 has opened it.
  QDialog* KeyHelp = nullptr;
  // The panel: the Menu button above the groups, which scroll.
  QWidget* Panel = nullptr;
  QScrollArea* PanelScroll = nullptr;
  // The groups, in the panel's order: the operating point, the machine, the time controls
  // (animation), the load, the power flow.
  std::array<QGroupBox*, 5> Groups{};
  // The operating point: one stop of the Tab key, whose description a screen reader reads as
  // the readouts in words; its labels, the seven readouts in the order of ReadoutTexts, then
  // the legend.
  QWidget* ReadoutsPanel = nullptr;
  std::array<QLabel*, 7> ReadoutLabels{};
  std::array<QLabel*, 4> LegendLabels{};
  // The legend's entry of the load's characteristic, shown while a load is on, and the circle
  // diagram's three, shown while it is.
  QLabel* LoadLegendLabel = nullptr;
  std::array<QLabel*, 3> CircleLegendLabels{};
  std::array<QLabel*, kMaxPins> PinLegendLabels{};
  // The machine: each of its settings (machine/settings.h) a slider, or a list box where it is a
  // choice, with its value beside it, the button back to the rated machine with Pin and Clear
  // pins beside it, and the circle diagram's box with its readings below it, shown while it is
  // ticked. A setting has one of SettingViews and SettingChoices, the other is null; SettingView
  // gives the one it has.
  std::array<TTrackBarView*, kSettingCount> SettingViews{};
  std::array<TChoiceView*, kSettingCount> SettingChoices{};
  [[nodiscard]] QWidget* SettingView(std::size_t I) const;
  std::array<QLabel*, kSettingCount> SettingLabels{};
  TButtonView* RatedMachineView;
  TButtonView* PinView = nullptr;
  TButtonView* ClearPinsView = nullptr;
  QCheckBox* CircleDiagramBox = nullptr;
  QLabel* CircleReadingsLabel = nullptr;
  // The time controls.
  TAnimationBar* AnimationBar = nullptr;
  // The load, and the power flow's numbers.
  TLoadPanel* LoadPanel = nullptr;

 private:
  // The view of View's picture.
  [[nodiscard]] TImageView* ImageViewOf(TPictureView View) const;
  // The views of the pictures in the client area, or of those outside it, made in kPictures'
  // order, or deleted in the reverse.
  void MakeImageViews(bool InClientArea);
  void DeleteImageViews(bool InClientArea);
  QWidget* BuildReadouts();
  QWidget* BuildSettings();
  void BuildPanel();
  void BuildActions();
  // Every widget's accessible name and description, and the Tab key's order: the slip slider,
  // the button, the menu, then the groups' controls in the panel's order.
  void NameWidgets();
  // The groups in Columns columns, in order down each column, the columns about equally high.
  void ArrangeGroups(int Columns);
  // The least width the panel needs beside the area, and the height it takes there to show
  // every group, logical pixels, measured once its widgets show the window; and the window's
  // least size that follows.
  void MeasurePanel();
  // Places the client area and the panel for the window's size and device pixel ratio.
  void Relayout();
  void ShowPowerPicture();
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
  QWidget* FPanelContent = nullptr;  // the groups, within PanelScroll
  int FColumns = 0;                  // the groups' columns
  static constexpr int kColumnSpacing = 8;
  int FColumnWidth = 0;  // MeasurePanel's: the groups' least width,
  int FPanelWidth = 0;   // the panel's least width beside the area,
  int FPanelHeight = 0;  // and its height there that shows every group
  bool FExactPixels = false;
  bool FLabels = true;
  TLayout FLayout;
  int FScaleLimit = 0;  // maximised or full screen: the zoom's scale; 0 none
  // Presenting, and the window as it was before.
  bool FPresenting = false;
  Qt::WindowStates FStateBefore;
  QRect FGeometryBefore;
  int FScaleLimitBefore = 0;
  QAction* FLeavePresentation = nullptr;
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
