#include "DropList.h"

#include <QComboBox>
#include <QProxyStyle>
#include <QStyleOptionComplex>

#include <CtrlCore/QtText.h>

namespace Upp {

namespace {
QComboBox& Combo(const Ctrl& ctrl)
{
    return *static_cast<QComboBox*>(ctrl.GetQWidget());
}

// Layouts give drop lists little room: a narrow arrow leaves it to the text.
class CompactComboStyle : public QProxyStyle {
public:
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override
    {
        if (control != CC_ComboBox || (part != SC_ComboBoxArrow && part != SC_ComboBoxEditField))
            return QProxyStyle::subControlRect(control, option, part, widget);
        const QRect inner = option->rect.adjusted(kFrame, kFrame, -kFrame, -kFrame);
        const QRect arrow(inner.right() - kArrowWidth + 1, inner.top(), kArrowWidth, inner.height());
        if (part == SC_ComboBoxArrow)
            return visualRect(option->direction, option->rect, arrow);
        return visualRect(
            option->direction, option->rect,
            QRect(inner.left() + kTextIndent, inner.top(), arrow.left() - inner.left() - kTextIndent, inner.height()));
    }

private:
    static constexpr int kFrame = 1;
    static constexpr int kArrowWidth = 13;
    static constexpr int kTextIndent = 2;
};

}  // namespace

DropList::DropList() : Ctrl(new QComboBox)
{
    auto* style = new CompactComboStyle;
    style->setParent(GetQWidget());
    GetQWidget()->setStyle(style);
    // `activated` is exactly the user's pick: every pick from the popup, and a
    // keyboard or wheel step only when it changes the selection.
    QObject::connect(&Combo(*this), &QComboBox::activated, GetQWidget(), [this] { WhenAction(); });
}

DropList& DropList::Add(const Value& key, const Value& text)
{
    QComboBox& combo = Combo(*this);
    const int selected = combo.currentIndex();
    keys_.push_back(key);
    texts_.push_back(text);
    combo.addItem(ToQString(text.ToWString()));
    // The combo box selects the first entry it gets; a new list selects nothing.
    combo.setCurrentIndex(selected);
    return *this;
}

void DropList::SetIndex(int index)
{
    Combo(*this).setCurrentIndex(index >= 0 && index < GetCount() ? index : -1);
}

int DropList::GetIndex() const
{
    return Combo(*this).currentIndex();
}

Value DropList::GetData() const
{
    return GetKey(GetIndex());
}

void DropList::SetData(const Value& key)
{
    for (int i = 0; i < GetCount(); ++i)
        if (keys_[static_cast<size_t>(i)] == key) {
            SetIndex(i);
            return;
        }
    SetIndex(-1);
}

}  // namespace Upp
