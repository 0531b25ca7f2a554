/*
 * Gives Qt's accessibility layer interfaces for the shell's own sliders and pictures, and builds
 * the dialog that lists the keys. Once the factory is installed, Qt calls it when it needs an
 * interface for an object. A slider's interface keeps no state: it reads and moves the widget
 * itself, so both stay in step.
 */
#include "desktop/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDialogButtonBox>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

#include "desktop/controls.h"
#include "desktop/language.h"
#include "words/keys.h"

namespace ferrodyn {

namespace {

// A slider's position, its range and its steps, and as its value text what the window says.
class TAccessibleTrackBar : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit TAccessibleTrackBar(TTrackBarView* View)
      : QAccessibleWidget(View, QAccessible::Slider) {}

  // The spoken value wins; while it is empty the bare position is given, so -20 reads as "-20".
  QString text(QAccessible::Text Kind) const override {
    if (Kind == QAccessible::Value) {
      const QString& Spoken = static_cast<const TTrackBarView*>(Slider())->SpokenValue();
      return Spoken.isEmpty() ? QString::number(Slider()->value()) : Spoken;
    }
    return QAccessibleWidget::text(Kind);
  }

  void* interface_cast(QAccessible::InterfaceType Type) override {
    // The cast matters: the value interface is the second base, and a plain this turned into void*
    // would point at the wrong subobject.
    if (Type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(Type);
  }

  QVariant currentValue() const override { return Slider()->value(); }
  // As the user moves it: the track bar's handler runs.
  void setCurrentValue(const QVariant& Value) override { Slider()->setValue(Value.toInt()); }
  QVariant maximumValue() const override { return Slider()->maximum(); }
  QVariant minimumValue() const override { return Slider()->minimum(); }
  QVariant minimumStepSize() const override { return Slider()->singleStep(); }

 private:
  [[nodiscard]] QAbstractSlider* Slider() const { return static_cast<QAbstractSlider*>(widget()); }
};

// Returning null leaves the object to Qt's other factories. An interface returned here belongs to
// Qt's accessibility cache.
QAccessibleInterface* ShellWidgets(const QString& /*ClassName*/, QObject* Object) {
  if (auto* View = dynamic_cast<TTrackBarView*>(Object)) return new TAccessibleTrackBar(View);
  if (auto* View = dynamic_cast<TImageView*>(Object))
    return new QAccessibleWidget(View, QAccessible::Graphic);
  return nullptr;
}

}  // namespace

void InstallAccessibleWidgets() {
  // The static's initializer runs on the first call only, so later calls install nothing.
  static const bool Installed = [] {
    QAccessible::installFactory(ShellWidgets);
    return true;
  }();
  (void)Installed;
}

// The dialog is returned unshown and belongs to Parent; closing it only hides it.
QDialog* MakeKeyHelp(QWidget* Parent) {
  auto* Dialog = new QDialog(Parent);
  Dialog->setWindowTitle(ToQString(Tr(WordsOf("keys").Caption)));
  QString Table = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"3\">");
  for (const TKeyHelp& Key : kKeyHelp)
    Table +=
        QStringLiteral("<tr><th align=\"left\">%1</th><td>%2</td></tr>")
            .arg(ToQString(Tr(Key.Keys)).toHtmlEscaped(), ToQString(Tr(Key.Does)).toHtmlEscaped());
  Table += QStringLiteral("</table>");
  auto* Keys = new QLabel(Table, Dialog);
  Keys->setTextFormat(Qt::RichText);
  Keys->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  // Must follow the interaction flags, which set the label's focus policy to click only; the Tab
  // key should reach the table too.
  Keys->setFocusPolicy(Qt::StrongFocus);
  Keys->setAccessibleName(ToQString(Tr(WordsOf("keys").Caption)));
  // The Close button in the window's language (Qt's own would be in English).
  auto* Buttons = new QDialogButtonBox(Dialog);
  Buttons->addButton(ToQString(Tr(kCloseCaption)), QDialogButtonBox::RejectRole);
  QObject::connect(Buttons, &QDialogButtonBox::rejected, Dialog, &QDialog::reject);
  auto* Layout = new QVBoxLayout(Dialog);
  Layout->addWidget(Keys);
  Layout->addWidget(Buttons);
  return Dialog;
}

}  // namespace ferrodyn
