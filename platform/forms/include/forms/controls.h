#pragma once
// The standard controls with typed access for C++ callers. Every member here
// is also reachable by name (Dispatch) under the toolkit's property name.
#include <QAction>
#include <QPointer>
#include <cstdint>
#include <string>
#include <vector>

#include "forms/control.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QGroupBox;
class QCheckBox;
class QRadioButton;
class QComboBox;
class QListWidget;
class QMenu;

namespace plat::forms {

// Shared by the widget kinds: BackColor and ForeColor (&HBBGGRR, shown the
// same when disabled), FontName, FontSize, FontBold, FontItalic through
// plat::windowsFont.
class StyledControl : public Control {
 public:
  explicit StyledControl(const Init& init);
  std::int32_t backColor() const;
  void setBackColor(std::int32_t bgr);
  std::int32_t foreColor() const;
  void setForeColor(std::int32_t bgr);

 protected:
  // After setWidget: exposes the common members and the looks.
  void exposeStyled();
  // The widget whose palette and font carry the looks (the widget itself).
  virtual QWidget* styledWidget() const { return widget(); }
  // After each change of the font.
  virtual void fontChanged() {}

 private:
  void applyColors();
  void applyFont();
  std::int32_t back_ = 0, fore_ = 0;
  bool backSet_ = false, foreSet_ = false;
  std::string fontName_ = "MS Sans Serif";
  double fontSize_ = 8.25;
  bool bold_ = false, italic_ = false;
};

// Caption, Alignment (0 left, 1 right, 2 centre), WordWrap, AutoSize (the
// label takes the size of its text whenever the text or font changes, its
// left and top staying; with WordWrap only its height follows), BorderStyle
// (0 none, 1 fixed single: a sunken edge).
class Label : public StyledControl {
 public:
  explicit Label(const Init& init);
  std::string typeName() const override { return "Label"; }
  std::string defaultMember() const override { return "Caption"; }
  std::string caption() const;
  void setCaption(const std::string& s);
  bool autoSize() const { return autoSize_; }
  void setAutoSize(bool on);

 protected:
  void fontChanged() override;

 private:
  void fitText();
  QLabel* label_;
  std::string caption_;
  std::int16_t alignment_ = 0;
  std::int16_t border_ = 0;
  bool autoSize_ = false;
};

// Text, MaxLength (0 no limit), Alignment, MultiLine (set from the table's
// properties), ScrollBars (0 none, 1 horizontal, 2 vertical, 3 both). Multi-line: Text reads each line
// break as CR LF and takes CR LF (a lone CR or LF too) as a line break; Enter
// inserts one; MaxLength counts it as two characters, typed or pasted.
// SelStart and SelLength: the selection, counted in the text's characters
// (a line break two). SelStart is where the selection begins, or the caret
// with none; setting it puts the caret there and selects nothing; SelLength
// selects that many characters from SelStart. Beyond the text both stop at
// its end; a negative value raises 380. A selection the GotFocus handler
// makes stays when the focus came with a click in the box. BorderStyle 0 none,
// 1 fixed single (the default); Locked: the text is read and selected, never
// changed by the user.
class TextBox : public StyledControl {
 public:
  explicit TextBox(const Init& init, bool multiLine);
  std::string typeName() const override { return "TextBox"; }
  std::string defaultMember() const override { return "Text"; }
  bool multiLine() const { return multi_ != nullptr; }
  std::string text() const;
  void setText(const std::string& s);
  std::int32_t maxLength() const { return maxLength_; }
  void setMaxLength(std::int32_t n);
  std::int32_t selStart() const;
  void setSelStart(std::int32_t n);
  std::int32_t selLength() const;
  void setSelLength(std::int32_t n);
  std::int16_t borderStyle() const { return border_; }
  void setBorderStyle(std::int16_t b);  // raises 380 outside 0-1
  bool locked() const { return locked_; }
  void setLocked(bool on);
  QLineEdit* lineEdit() const { return line_; }
  QPlainTextEdit* plainTextEdit() const { return multi_; }

 private:
  void setMultiLine(bool on);
  void setAlignment(std::int16_t a);
  void setScrollBars(std::int16_t s);
  std::int16_t scrollBars_ = 0;
  std::int16_t border_ = 1;
  bool locked_ = false;
  QWidget* parent_ = nullptr;
  QLineEdit* line_ = nullptr;
  QPlainTextEdit* multi_ = nullptr;
  std::int32_t maxLength_ = 0;
  std::int16_t alignment_ = 0;
};

// Caption, Default, Cancel (off unless set: Enter and Escape fire nothing
// else), Value (set true: a click), Picture (a picture file shown at its own
// size beside the caption; empty clears, 53 for a missing file, 481 for one
// that is no picture).
class CommandButton : public StyledControl {
 public:
  explicit CommandButton(const Init& init);
  std::string typeName() const override { return "CommandButton"; }
  std::string defaultMember() const override { return "Value"; }
  std::string caption() const;
  void setCaption(const std::string& s);
  bool isDefault() const { return default_; }
  bool isCancel() const { return cancel_; }
  // The button's Click, as a press of it (not raised for a disabled button).
  void click();
  std::string picture() const { return picture_; }
  void setPicture(const std::string& path);

 private:
  QPushButton* button_;
  std::string caption_;
  std::string picture_;
  bool default_ = false, cancel_ = false;
};

// Caption; holds the controls whose container it is; disabling it blocks them.
class Frame : public StyledControl {
 public:
  explicit Frame(const Init& init);
  std::string typeName() const override { return "Frame"; }
  std::string defaultMember() const override { return "Caption"; }
  QWidget* container() const;

 private:
  QGroupBox* box_;
  std::string caption_;
};

// Caption, Value 0 clear, 1 ticked, 2 grey (the user only ticks and clears),
// Alignment (0 box left, 1 box right). Click on each change of Value.
class CheckBox : public StyledControl {
 public:
  explicit CheckBox(const Init& init);
  std::string typeName() const override { return "CheckBox"; }
  std::string defaultMember() const override { return "Value"; }
  std::int16_t value() const;
  void setValue(std::int16_t v);  // raises 380 outside 0-2

 private:
  QCheckBox* box_;
  std::string caption_;
  std::int16_t alignment_ = 0;
};

// Caption, Value (Boolean): exclusive within its container; setting it false
// by program clears it. Click when it becomes selected.
class OptionButton : public StyledControl {
 public:
  explicit OptionButton(const Init& init);
  std::string typeName() const override { return "OptionButton"; }
  std::string defaultMember() const override { return "Value"; }
  bool value() const;
  void setValue(bool on);

 private:
  QRadioButton* button_;
  std::string caption_;
};

// The list of a combo box or list box: AddItem text [, index], RemoveItem,
// Clear, List(i), ItemData(i), ListIndex (-1 none), ListCount, NewIndex,
// Text. Click whenever the selection changes, by user or program.
class ListControl : public StyledControl {
 public:
  explicit ListControl(const Init& init);
  virtual std::int32_t listCount() const = 0;
  virtual std::int32_t listIndex() const = 0;
  virtual void setListIndex(std::int32_t i) = 0;  // raises 380 outside -1..count-1
  virtual void addItem(const std::string& text, std::int32_t index = -1) = 0;
  virtual void removeItem(std::int32_t index) = 0;
  virtual void clear() = 0;
  virtual std::string list(std::int32_t index) const = 0;
  std::int32_t itemData(std::int32_t index) const;
  void setItemData(std::int32_t index, std::int32_t data);
  std::int32_t newIndex() const { return newIndex_; }

 protected:
  void exposeList();
  void checkIndex(std::int32_t index) const;  // raises 381
  std::vector<std::int32_t> data_;
  std::int32_t newIndex_ = -1;
};

// Style 0 (text and list, Change on typing) or 2 (list only), from the
// table's "Style".
class ComboBox : public ListControl {
 public:
  explicit ComboBox(const Init& init);
  std::string typeName() const override { return "ComboBox"; }
  std::string defaultMember() const override { return "Text"; }
  std::int32_t listCount() const override;
  std::int32_t listIndex() const override;
  void setListIndex(std::int32_t i) override;
  void addItem(const std::string& text, std::int32_t index = -1) override;
  void removeItem(std::int32_t index) override;
  void clear() override;
  std::string list(std::int32_t index) const override;
  QComboBox* comboBox() const { return combo_; }

 private:
  void setStyle(std::int16_t style);
  QComboBox* combo_;
  std::int16_t style_ = 0;
  bool quiet_ = false;  // adding an item selects nothing and raises nothing
};

class ListBox : public ListControl {
 public:
  explicit ListBox(const Init& init);
  std::string typeName() const override { return "ListBox"; }
  std::string defaultMember() const override { return "Text"; }
  std::int32_t listCount() const override;
  std::int32_t listIndex() const override;
  void setListIndex(std::int32_t i) override;
  void addItem(const std::string& text, std::int32_t index = -1) override;
  void removeItem(std::int32_t index) override;
  void clear() override;
  std::string list(std::int32_t index) const override;
  QListWidget* listWidget() const { return list_; }

 private:
  QListWidget* list_;
};

// Picture (a file path; empty clears), BorderStyle; a picture box also holds
// controls, an image stretches its picture when Stretch is set.
class PictureBox : public StyledControl {
 public:
  PictureBox(const Init& init, bool image);
  std::string typeName() const override { return image_ ? "Image" : "PictureBox"; }
  std::string defaultMember() const override { return "Picture"; }
  QWidget* container() const { return widget(); }

 private:
  void setPicture(const std::string& path);
  void setBorderStyle(std::int16_t b);
  QLabel* picture_;
  std::string path_;
  std::int16_t border_ = 0;
  bool image_;
  bool stretch_ = false;
};

// X1, Y1, X2, Y2 in twips (from the table's geometry: X1 left, Y1 top,
// X2 left + width, Y2 top + height), BorderColor, BorderWidth, Visible.
class Line : public Control {
 public:
  explicit Line(const Init& init);
  std::string typeName() const override { return "Line"; }
  void move(double left, double top, double width, double height) override;
  double x1() const { return x1_; }
  double y1() const { return y1_; }
  double x2() const { return x2_; }
  double y2() const { return y2_; }
  void setEnds(double x1, double y1, double x2, double y2);
  std::int32_t borderColor() const { return color_; }
  int borderWidth() const { return penWidth_; }

 private:
  void place();
  QWidget* line_;
  double x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
  std::int32_t color_ = 0;  // black
  int penWidth_ = 1;
};

// A menu item: Caption ("-" a separator), Checked, Enabled, Visible; its
// container in the table is the menu that holds it (none: the menu bar).
// Click when chosen.
class Menu : public Control {
 public:
  explicit Menu(const Init& init);
  ~Menu() override;
  std::string typeName() const override { return "Menu"; }
  std::string defaultMember() const override { return "Caption"; }
  std::string caption() const { return caption_; }
  void setCaption(const std::string& s);
  void setEnabled(bool on) override;
  void setVisible(bool on) override;
  QAction* action() const { return action_; }
  // The submenu, made when the first item is put in it.
  QMenu* submenu();
  // Chooses the item, as the user does (nothing when disabled).
  void choose();

 private:
  QPointer<QAction> action_;
  QPointer<QMenu> submenu_;
  std::string caption_;
};

}  // namespace plat::forms
