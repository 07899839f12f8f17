// Turns the layout description named by LAYOUTFILE into code. For each
// LAYOUT(name, width, height) ... END_LAYOUT it generates:
//   - the empty marker class name##__layid;
//   - template <class T> struct With##name: T with one public member per ITEM,
//     in order, and static GetLayoutSize() (the layout's size, zoomed);
//   - InitLayout(parent, layout, uts, marker): names the parent, then applies each
//     item's setters, names the item and adds it to the parent, in order.
// Include it once per layout description, with LAYOUTFILE defined.
// (No include guard: every inclusion reads a different file.)

#include <CtrlCore/CtrlCore.h>

#define LAYOUT(name, width, height) \
    struct name##__layid {};
#define ITEM(class_name, var, setters)
#define END_LAYOUT
#include LAYOUTFILE
#undef LAYOUT
#undef ITEM
#undef END_LAYOUT

#define LAYOUT(name, width, height)                      \
    template <class T>                                   \
    struct With##name : public T, public name##__layid { \
        static ::Upp::Size GetLayoutSize() { return ::Upp::Ctrl::LayoutZoom(width, height); }
#define ITEM(class_name, var, setters) class_name var;
#define END_LAYOUT \
    }              \
    ;
#include LAYOUTFILE
#undef LAYOUT
#undef ITEM
#undef END_LAYOUT

#define LAYOUT(name, width, height)                                     \
    template <class L, class D>                                         \
    void InitLayout(::Upp::Ctrl& parent, L& layout, D&, name##__layid&) \
    {                                                                   \
        parent.LayoutId(#name);
#define ITEM(class_name, var, setters) \
    layout.var.setters;                \
    layout.var.LayoutId(#var);         \
    parent.Add(layout.var);
#define END_LAYOUT }
#include LAYOUTFILE
#undef LAYOUT
#undef ITEM
#undef END_LAYOUT

#undef LAYOUTFILE
