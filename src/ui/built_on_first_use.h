#pragma once
// A window or widget made the first time it is needed, so that start-up builds only what shows.

#include <functional>

template <typename T> class BuiltOnFirstUse
{
public:
    // make returns the object with a Qt parent that outlives this holder and owns it.
    explicit BuiltOnFirstUse(std::function<T *()> make) : make_(std::move(make)) {}

    T *get()
    {
        if (!made_)
            made_ = make_();
        return made_;
    }
    T *operator->() { return get(); }
    // Null until something needed it: what was never made has nothing to stop or hide.
    T *ifBuilt() const { return made_; }

private:
    std::function<T *()> make_;
    T *made_ = nullptr;
};
