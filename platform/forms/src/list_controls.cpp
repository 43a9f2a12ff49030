// Combo box and list box.
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

#include "forms/controls.h"
#include "forms/form.h"
#include "platform/error.h"
#include "platform/qt.h"

namespace plat::forms {
namespace {
constexpr long kTextReadOnly = 383;
}

ListControl::ListControl(const Init& init) : StyledControl(init) {}

void ListControl::checkIndex(std::int32_t index) const {
  if (index < 0 || index >= listCount()) raise(err::kInvalidPropertyIndex);
}

std::int32_t ListControl::itemData(std::int32_t index) const {
  checkIndex(index);
  return data_[static_cast<size_t>(index)];
}

void ListControl::setItemData(std::int32_t index, std::int32_t data) {
  checkIndex(index);
  data_[static_cast<size_t>(index)] = data;
}

void ListControl::exposeList() {
  exposeStyled();
  expose("AddItem", [this](std::vector<Variant>& a) {
    if (a.empty()) raise(plat::err::kInvalidCall);
    addItem(CStr(a[0]), a.size() > 1 ? CLng(a[1]) : -1);
    return Variant();
  });
  expose("RemoveItem", [this](std::vector<Variant>& a) {
    if (a.empty()) raise(plat::err::kInvalidCall);
    removeItem(CLng(a[0]));
    return Variant();
  });
  expose("Clear", [this](std::vector<Variant>&) {
    clear();
    return Variant();
  });
  exposeProperty("ListCount", [this] { return Variant(listCount()); }, nullptr);
  exposeProperty("ListIndex", [this] { return Variant(listIndex()); },
                 [this](const Variant& v) { setListIndex(CLng(v)); });
  exposeProperty("NewIndex", [this] { return Variant(newIndex_); }, nullptr);
  exposeIndexedProperty(
      "ItemData",
      [this](std::vector<Variant>& a) {
        if (a.size() != 1) raise(plat::err::kInvalidCall);
        return Variant(itemData(CLng(a[0])));
      },
      [this](std::vector<Variant>& a, const Variant& v) {
        if (a.size() != 1) raise(plat::err::kInvalidCall);
        setItemData(CLng(a[0]), CLng(v));
      });
  exposeIndexedProperty(
      "List",
      [this](std::vector<Variant>& a) {
        if (a.size() != 1) raise(plat::err::kInvalidCall);
        std::int32_t i = CLng(a[0]);
        // Windows' list box answered an empty text past the end of the list.
        return Variant(i >= 0 && i < listCount() ? list(i) : std::string());
      },
      nullptr);
}

ComboBox::ComboBox(const Init& init) : ListControl(init), combo_(new QComboBox(init.parent)) {
  combo_->setInsertPolicy(QComboBox::NoInsert);
  setWidget(combo_);
  setStyle(0);
  QObject::connect(combo_, &QComboBox::currentIndexChanged, combo_, [this] {
    if (!quiet_) raiseEvent(Event::Click);
  });
  exposeList();
  exposeProperty("Style", [this] { return Variant(style_); }, [this](const Variant& v) { setStyle(CInt(v)); });
  exposeProperty("Text", [this] { return Variant(fromQ(combo_->currentText())); }, [this](const Variant& v) {
    QString t = toQ(CStr(v));
    if (combo_->isEditable()) {
      combo_->setEditText(t);
      return;
    }
    int i = combo_->findText(t, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (i < 0) raise(kTextReadOnly, "La propiedad 'Text' es de solo lectura");
    combo_->setCurrentIndex(i);
  });
}

void ComboBox::setStyle(std::int16_t style) {
  if (style != 0 && style != 2) raise(err::kInvalidPropertyValue);
  style_ = style;
  bool was = combo_->isEditable();
  combo_->setEditable(style == 0);
  // A new editor each time the box becomes editable; connected once.
  if (!was && combo_->lineEdit())
    QObject::connect(combo_->lineEdit(), &QLineEdit::textEdited, combo_->lineEdit(),
                     [this] { raiseEvent(Event::Change); });
}

std::int32_t ComboBox::listCount() const { return combo_->count(); }
std::int32_t ComboBox::listIndex() const { return combo_->currentIndex(); }

void ComboBox::setListIndex(std::int32_t i) {
  if (i < -1 || i >= listCount()) raise(err::kInvalidPropertyValue);
  combo_->setCurrentIndex(i);
}

void ComboBox::addItem(const std::string& text, std::int32_t index) {
  if (index > listCount()) raise(plat::err::kInvalidCall);
  std::int32_t at = index < 0 ? listCount() : index;
  // Qt selects the first entry of an empty list; Windows' list box selected none.
  int selected = combo_->currentIndex();
  quiet_ = true;
  combo_->insertItem(at, toQ(text));
  if (selected < 0) combo_->setCurrentIndex(-1);
  quiet_ = false;
  data_.insert(data_.begin() + at, 0);
  newIndex_ = at;
}

void ComboBox::removeItem(std::int32_t index) {
  checkIndex(index);
  data_.erase(data_.begin() + index);
  combo_->removeItem(index);
}

void ComboBox::clear() {
  data_.clear();
  combo_->clear();
  newIndex_ = -1;
}

std::string ComboBox::list(std::int32_t index) const { return fromQ(combo_->itemText(index)); }

ListBox::ListBox(const Init& init) : ListControl(init), list_(new QListWidget(init.parent)) {
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  setWidget(list_);
  // Selection, not Qt's current item: the focus alone moves the current item.
  QObject::connect(list_, &QListWidget::itemSelectionChanged, list_, [this] { raiseEvent(Event::Click); });
  QObject::connect(list_, &QListWidget::itemDoubleClicked, list_, [this] { raiseEvent(Event::DblClick); });
  exposeList();
  exposeProperty("Text", [this] {
    std::int32_t i = listIndex();
    return Variant(i < 0 ? std::string() : list(i));
  }, nullptr);
}

std::int32_t ListBox::listCount() const { return list_->count(); }

std::int32_t ListBox::listIndex() const {
  auto rows = list_->selectionModel()->selectedRows();
  return rows.isEmpty() ? -1 : rows.first().row();
}

void ListBox::setListIndex(std::int32_t i) {
  if (i < -1 || i >= listCount()) raise(err::kInvalidPropertyValue);
  if (i < 0) {
    list_->clearSelection();
    return;
  }
  list_->setCurrentRow(i, QItemSelectionModel::ClearAndSelect);
}

void ListBox::addItem(const std::string& text, std::int32_t index) {
  if (index > listCount()) raise(plat::err::kInvalidCall);
  std::int32_t at = index < 0 ? listCount() : index;
  list_->insertItem(at, toQ(text));
  data_.insert(data_.begin() + at, 0);
  newIndex_ = at;
}

void ListBox::removeItem(std::int32_t index) {
  checkIndex(index);
  data_.erase(data_.begin() + index);
  delete list_->takeItem(index);
}

void ListBox::clear() {
  data_.clear();
  list_->clear();
  newIndex_ = -1;
}

std::string ListBox::list(std::int32_t index) const { return fromQ(list_->item(index)->text()); }

}  // namespace plat::forms
