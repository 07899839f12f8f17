// Events: a callable with no arguments that may be empty, and the helpers that
// bind one to a member function of a window.
#pragma once

#include <functional>
#include <utility>

namespace Upp {

class Callback {
public:
    Callback() = default;
    template <class F, class = std::enable_if_t<std::is_invocable_v<F&>>>
    Callback(F fn) : fn_(std::move(fn))
    {
    }

    // Does nothing when empty.
    void operator()() const
    {
        if (fn_)
            fn_();
    }
    explicit operator bool() const { return static_cast<bool>(fn_); }
    void Clear() { fn_ = nullptr; }

private:
    std::function<void()> fn_;
};

template <class... Args>
using Event = Callback;

// A callback that runs `method` on `object`.
template <class Object, class Method>
Callback callback(Object* object, void (Method::*method)())
{
    return Callback([object, method] { (object->*method)(); });
}

}  // namespace Upp

// Inside a class that declares `typedef ItsName CLASSNAME;`: a callback to one of its methods.
#define THISBACK(method) ::Upp::callback(this, &CLASSNAME::method)
