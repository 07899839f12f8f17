/*
 * Wraps a QWidget that each Ctrl owns and keeps the control tree beside Qt's widget tree.
 * Positions are stored per axis as AxisPos, already zoomed, and Place turns them into geometry
 * inside the parent's current size. A ResizeWatcher on the widget calls PlaceChildren on every
 * resize, and SetRect calls it directly. Add reparents the child's widget, chains the tab order
 * and places the child at once, so positions may be set before or after adding.
 */
#include "Ctrl.h"

#include <QEvent>
#include <QWidget>

namespace Upp {

// Places the children of a control again when the control changes size.
class Ctrl::ResizeWatcher : public QObject {
public:
    // Parented to the watched widget, so Qt deletes it with that widget; nothing else holds it.
    ResizeWatcher(Ctrl& owner) : QObject(owner.widget_), owner_(owner) { owner.widget_->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize && watched == owner_.widget_)
            owner_.PlaceChildren();
        // Returning false lets the widget handle its resize as usual.
        return false;
    }

private:
    Ctrl& owner_;
};

Ctrl::Ctrl() : Ctrl(new QWidget) {}

Ctrl::Ctrl(QWidget* widget) : widget_(widget)
{
    new ResizeWatcher(*this);
}

Ctrl::~Ctrl()
{
    if (parent_)
        parent_->Remove(*this);
    // Children keep their own widgets; Qt must not delete them with ours.
    for (Ctrl* child : children_) {
        child->parent_ = nullptr;
        child->widget_->setParent(nullptr);
    }
    widget_->disconnect();
    delete widget_;
}

QWidget* Ctrl::GetQWidget() const
{
    return widget_;
}

Ctrl& Ctrl::LeftPosZ(int left, int width)
{
    hpos_ = {AxisPos::START_SIZE, HorzLayoutZoom(left), HorzLayoutZoom(width)};
    Place();
    return *this;
}

Ctrl& Ctrl::HSizePosZ(int left, int right)
{
    hpos_ = {AxisPos::MARGINS, HorzLayoutZoom(left), HorzLayoutZoom(right)};
    Place();
    return *this;
}

Ctrl& Ctrl::TopPosZ(int top, int height)
{
    vpos_ = {AxisPos::START_SIZE, VertLayoutZoom(top), VertLayoutZoom(height)};
    Place();
    return *this;
}

Ctrl& Ctrl::VSizePosZ(int top, int bottom)
{
    vpos_ = {AxisPos::MARGINS, VertLayoutZoom(top), VertLayoutZoom(bottom)};
    Place();
    return *this;
}

Rect Ctrl::GetRect() const
{
    const QRect r = widget_->geometry();
    return Rect(r.x(), r.y(), r.x() + r.width(), r.y() + r.height());
}

Size Ctrl::GetSize() const
{
    return GetRect().GetSize();
}

void Ctrl::SetRect(const Rect& rect)
{
    widget_->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
    // A hidden widget learns of its new size only when shown.
    PlaceChildren();
}

void Ctrl::Place()
{
    if (!parent_)
        return;
    const Size area = parent_->GetSize();
    Rect r = GetRect();
    // START_SIZE a=10, b=80 spans 10 to 90; MARGINS a=10, b=20 in a parent 300 wide spans 10 to
    // 280; UNSET leaves the edges GetRect gave.
    auto span = [](const AxisPos& pos, int extent, int& low, int& high) {
        if (pos.kind == AxisPos::START_SIZE) {
            low = pos.a;
            high = pos.a + pos.b;
        } else if (pos.kind == AxisPos::MARGINS) {
            low = pos.a;
            high = extent - pos.b;
        }
    };
    span(hpos_, area.cx, r.left, r.right);
    span(vpos_, area.cy, r.top, r.bottom);
    // Margins wider than the parent give a negative extent, which is set as 0.
    widget_->setGeometry(r.left, r.top, r.Width() > 0 ? r.Width() : 0, r.Height() > 0 ? r.Height() : 0);
}

void Ctrl::PlaceChildren()
{
    for (Ctrl* child : children_)
        child->Place();
}

Ctrl& Ctrl::LayoutId(const char* id)
{
    layout_id_ = id;
    return *this;
}

void Ctrl::Add(Ctrl& child)
{
    // Adding a child already in this parent moves it to the end of the order.
    if (child.parent_)
        child.parent_->Remove(child);
    child.parent_ = this;
    child.widget_->setParent(widget_);
    // Links the last child to the new one, so focus visits children in the order they were added.
    if (!children_.empty())
        QWidget::setTabOrder(children_.back()->widget_, child.widget_);
    children_.push_back(&child);
    child.widget_->show();
    child.Place();
}

void Ctrl::Remove(Ctrl& child)
{
    std::erase(children_, &child);
    child.parent_ = nullptr;
}

bool Ctrl::Accept()
{
    for (Ctrl* child : children_)
        if (!child->Accept())
            return false;
    return true;
}

void Ctrl::SetFocus()
{
    widget_->setFocus(Qt::OtherFocusReason);
}

bool Ctrl::HasFocus() const
{
    return widget_->hasFocus();
}

}  // namespace Upp
