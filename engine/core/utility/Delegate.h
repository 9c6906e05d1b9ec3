#pragma once

namespace Utility {

// A handler that a sender calls with itself. Owned by the sender it is registered with and deleted
// through this base, hence the virtual destructor.
template <typename Sender>
class DelegateBase {
public:
    virtual ~DelegateBase() = default;
    virtual void Invoke(Sender* sender) = 0;
};

// Calls a member function of `Owner` with the sender; does nothing when either is missing.
template <typename Owner, typename Sender>
class Delegate : public DelegateBase<Sender> {
public:
    using Method = void (Owner::*)(Sender*);

    Delegate(Owner* owner, Method method) : m_owner(owner), m_method(method) {}

    void Invoke(Sender* sender) override {
        if (m_owner != nullptr && m_method != nullptr) (m_owner->*m_method)(sender);
    }

private:
    Owner* m_owner;
    Method m_method;
};

}  // namespace Utility
