#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

namespace detail {
// The subscriber list of one event, shared with the subscriptions that point into it.
class SlotList {
public:
    virtual ~SlotList() = default;
    virtual void Remove(std::uint64_t id) = 0;
};
// Reports an exception that escaped a subscriber; defined with the engine's log.
void ReportHandlerError(const char* what);
} // namespace detail

// A move-only connection to an event; disconnects when destroyed or told to.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::SlotList> list, std::uint64_t id)
        : list_(std::move(list)), id_(id) {}
    Subscription(Subscription&& other) noexcept
        : list_(std::move(other.list_)), id_(std::exchange(other.id_, 0)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Disconnect();
            list_ = std::move(other.list_);
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Disconnect(); }

    // Removes the subscriber; harmless when already gone or when the event no longer exists.
    void Disconnect() {
        if (auto list = list_.lock(); list && id_ != 0) {
            list->Remove(id_);
        }
        list_.reset();
        id_ = 0;
    }
    // Whether this still refers to a subscriber of a living event.
    bool connected() const { return id_ != 0 && !list_.expired(); }

private:
    std::weak_ptr<detail::SlotList> list_;
    std::uint64_t id_ = 0;
};

// An event with an ordered subscriber list, raised only by its Owner (a class raises its events
// through its own On… operations; everyone else can only subscribe). Subscribers are called in
// subscription order; one removed during a raise is skipped, one added during a raise first
// hears the next raise. An exception escaping a subscriber is logged and the next subscriber is
// called.
template <class Owner, class... Args> class Event {
    friend Owner;

public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Adds a subscriber; it stays until the returned subscription is dropped or disconnected.
    [[nodiscard]] Subscription Subscribe(Handler handler) {
        auto id = slots_->nextId++;
        slots_->slots.push_back(std::make_unique<Slot>(Slot{id, std::move(handler), true}));
        return Subscription(slots_, id);
    }

    // Whether anyone listens.
    bool HasSubscribers() const {
        for (const auto& slot : slots_->slots) {
            if (slot->live) {
                return true;
            }
        }
        return false;
    }

private:
    // Calls every current subscriber with the arguments.
    void Raise(Args... args) const {
        std::shared_ptr<Slots> keepAlive = slots_;
        DispatchScope scope(*keepAlive);
        const std::size_t count = keepAlive->slots.size();
        for (std::size_t i = 0; i < count; ++i) {
            Slot* slot = keepAlive->slots[i].get();
            if (!slot->live) {
                continue;
            }
            try {
                slot->handler(args...);
            } catch (const std::exception& error) {
                detail::ReportHandlerError(error.what());
            } catch (...) {
                detail::ReportHandlerError("unknown exception");
            }
        }
    }

    struct Slot {
        std::uint64_t id;
        Handler handler;
        bool live;
    };
    struct Slots final : detail::SlotList {
        std::vector<std::unique_ptr<Slot>> slots;
        std::uint64_t nextId = 1;
        int dispatchDepth = 0;
        bool hasDead = false;

        void Remove(std::uint64_t id) override {
            for (auto& slot : slots) {
                if (slot->id == id) {
                    slot->live = false;
                    hasDead = true;
                }
            }
            Compact();
        }
        // Dead slots are only erased when no raise is walking the list.
        void Compact() {
            if (dispatchDepth > 0 || !hasDead) {
                return;
            }
            std::erase_if(slots, [](const auto& slot) { return !slot->live; });
            hasDead = false;
        }
    };
    struct DispatchScope {
        explicit DispatchScope(Slots& s) : slots(s) { ++slots.dispatchDepth; }
        ~DispatchScope() {
            --slots.dispatchDepth;
            slots.Compact();
        }
        Slots& slots;
    };

    std::shared_ptr<Slots> slots_ = std::make_shared<Slots>();
};

} // namespace platform
