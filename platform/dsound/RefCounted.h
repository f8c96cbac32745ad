#pragma once
// The reference counting every sound object shares: it starts held once, and the last Release
// deletes it.
#include "platform/core/Types.h"

template <class Interface>
class RefCounted : public Interface {
public:
    DWORD AddRef() final { return ++m_refs; }
    DWORD Release() final
    {
        DWORD left = --m_refs;
        if (left == 0)
            delete this;
        return left;
    }

protected:
    ~RefCounted() override = default;

private:
    DWORD m_refs = 1;
};
