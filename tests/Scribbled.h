#pragma once

#include <cstring>
#include <memory>
#include <new>
#include <utility>

/** An object in storage of its own that, once destroyed, is overwritten with a byte pattern that
    is no valid pointer. Anything that still uses the object afterwards (a listener left
    registered, a deferred callback holding a raw pointer) follows a garbage virtual table or
    pointer and crashes at once, where freed memory that still looks alive would let it pass
    unnoticed. The storage itself stays allocated until the holder goes. */
template <typename T>
class Scribbled
{
public:
    template <typename... Args>
    explicit Scribbled (Args&&... args)
        : storage (std::make_unique<Storage>())
    {
        object = new (storage.get()) T (std::forward<Args> (args)...);
    }

    ~Scribbled() { destroy(); }

    /** Destroys the object and scribbles over its memory. */
    void destroy()
    {
        if (object == nullptr)
            return;

        object->~T();
        object = nullptr;
        std::memset (storage.get(), scribble, sizeof (Storage));
    }

    T& operator*() const { return *object; }
    T* operator->() const { return object; }

    Scribbled (const Scribbled&) = delete;
    Scribbled& operator= (const Scribbled&) = delete;

private:
    static constexpr int scribble = 0xA5; // 0xA5A5... is no canonical x86-64 address

    struct Storage
    {
        alignas (T) unsigned char bytes[sizeof (T)];
    };

    std::unique_ptr<Storage> storage;
    T* object = nullptr;
};
