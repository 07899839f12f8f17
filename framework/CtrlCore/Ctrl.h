// The base of every control: a native widget, its place in the parent, its
// children, its data and the accept step.
//
// Positions are given in layout units and scaled by the layout zoom when they
// are set, each number on its own; the parent places its children from them
// again whenever it changes size. The order of adding children is their order
// and the order in which the keyboard focus visits them.
#pragma once

#include <Core/Core.h>

#include <vector>

#include "Geometry.h"

class QWidget;

namespace Upp {

class Ctrl {
public:
    Ctrl();
    virtual ~Ctrl();
    Ctrl(const Ctrl&) = delete;
    Ctrl& operator=(const Ctrl&) = delete;

    // Layout zoom: layout units to pixels. Unless set, both factors follow the
    // standard GUI font; setting 0 goes back to that.
    static void SetLayoutZoom(double horizontal, double vertical);
    static int HorzLayoutZoom(int cx);
    static int VertLayoutZoom(int cy);
    static Size LayoutZoom(int cx, int cy);
    static Size LayoutZoom(Size size) { return LayoutZoom(size.cx, size.cy); }

    // Left edge and width.
    Ctrl& LeftPosZ(int left, int width);
    // Left and right margins; the width follows the parent.
    Ctrl& HSizePosZ(int left = 0, int right = 0);
    // Top edge and height.
    Ctrl& TopPosZ(int top, int height);
    // Top and bottom margins; the height follows the parent.
    Ctrl& VSizePosZ(int top = 0, int bottom = 0);

    // Rectangle in the parent, in pixels.
    Rect GetRect() const;
    virtual void SetRect(const Rect& rect);
    Size GetSize() const;

    Ctrl& LayoutId(const char* id);
    const String& GetLayoutId() const { return layout_id_; }

    // Appends `child` after the children already added.
    void Add(Ctrl& child);
    Ctrl* GetParent() const { return parent_; }
    int GetChildCount() const { return static_cast<int>(children_.size()); }
    Ctrl* GetChild(int i) const { return children_[static_cast<size_t>(i)]; }

    virtual Value GetData() const { return Value(); }
    virtual void SetData(const Value&) {}

    // Whether the content may be taken as it is; asks the children in order and
    // stops at the first that refuses.
    virtual bool Accept();

    void SetFocus();
    bool HasFocus() const;

    // Fires when the user changes or completes the control, as each control says.
    Callback WhenAction;
    Ctrl& operator<<=(Callback action)
    {
        WhenAction = std::move(action);
        return *this;
    }

    // The native widget; for the framework and for tests only.
    QWidget* GetQWidget() const;

protected:
    // Takes ownership of `widget`.
    explicit Ctrl(QWidget* widget);

    // Places the children from their positions in the current size.
    void PlaceChildren();

private:
    struct AxisPos {
        enum Kind { UNSET, START_SIZE, MARGINS } kind = UNSET;
        int a = 0;
        int b = 0;
    };

    class ResizeWatcher;

    void Place();
    void Remove(Ctrl& child);

    QWidget* widget_;
    Ctrl* parent_ = nullptr;
    std::vector<Ctrl*> children_;
    AxisPos hpos_;
    AxisPos vpos_;
    String layout_id_;
};

}  // namespace Upp
