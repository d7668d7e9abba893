/*
 * Exercises an event that calls its listeners in subscription order, covering removal by owner and
 * operation, changes made while a raise is running, and handles that end before or after their
 * event. Listeners append a tag and the raised value to a shared log, and most checks compare that
 * log with an exact sequence, so both a missing call and a wrong order show up. The table-driven
 * tests build a new setup for each row, so rows do not see each other's entries.
 */
#include "platform/core/event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Has two operations with the same signature, so a test can vary the object and the operation
// separately: for value 1, listener a logs "a1" through On and "ao1" through Other. The log is
// borrowed and must outlive the listener.
struct Listener {
    std::vector<std::string>* log;
    std::string name;
    void On(int v) { log->push_back(name + std::to_string(v)); }
    void Other(int v) { log->push_back(name + "o" + std::to_string(v)); }
};

// Kept apart from the test fixture so that table rows can create their own. Both listeners point
// into this object's log, so a copy would still write to the log of the original.
struct EventSetup {
    std::vector<std::string> log;
    Listener a{&log, "a"};
    Listener b{&log, "b"};
    engine::Event<int> event;
};

struct EventFixture : ::testing::Test, EventSetup {};

TEST_F(EventFixture, RaiseWithNoListenerDoesNothing) {
    event.Raise(1);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(event.HasListeners());
}

TEST_F(EventFixture, ListenersRunInSubscriptionOrderAndTwiceWhenSubscribedTwice) {
    event.Subscribe(&a, &Listener::On);
    event.Subscribe(&b, &Listener::On);
    event.Subscribe(&a, &Listener::On);
    event.Raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "a1"}));
}

TEST_F(EventFixture, UnsubscribeRemovesTheLastEqualPairOnly) {
    struct Case {
        const char* name;
        // A plain function pointer, so the row lambdas cannot capture and reach the event and
        // listeners only through their argument.
        void (*setup)(EventSetup&);
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"last of two equal entries",
         [](EventSetup& f) {
             f.event.Subscribe(&f.a, &Listener::On);
             f.event.Subscribe(&f.b, &Listener::On);
             f.event.Subscribe(&f.a, &Listener::On);
             f.event.Subscribe(&f.b, &Listener::Other);
             // The entries are a, b, a, b-Other, and the third one goes. Removing the first a
             // instead would log b1, a1, bo1.
             f.event.Unsubscribe(&f.a, &Listener::On);
         },
         {"a1", "b1", "bo1"}},
        {"other operation of the same object stays",
         [](EventSetup& f) {
             f.event.Subscribe(&f.a, &Listener::On);
             f.event.Subscribe(&f.a, &Listener::Other);
             f.event.Unsubscribe(&f.a, &Listener::On);
         },
         {"ao1"}},
        {"same operation of another object stays",
         [](EventSetup& f) {
             f.event.Subscribe(&f.a, &Listener::On);
             f.event.Subscribe(&f.b, &Listener::On);
             f.event.Unsubscribe(&f.b, &Listener::On);
         },
         {"a1"}},
        {"unsubscribing what is not there does nothing",
         [](EventSetup& f) {
             f.event.Subscribe(&f.a, &Listener::On);
             f.event.Unsubscribe(&f.b, &Listener::Other);
         },
         {"a1"}},
    };
    for (const Case& c : cases) {
        EventSetup f;
        c.setup(f);
        f.event.Raise(1);
        EXPECT_EQ(f.log, c.expected) << c.name;
    }
}

TEST_F(EventFixture, ChangesDuringARaiseTakeEffectFromTheNextRaise) {
    struct Changer {
        engine::Event<int>* event;
        Listener* late;
        Listener* victim;
        void On(int) {
            event->Subscribe(late, &Listener::On);
            event->Unsubscribe(victim, &Listener::On);
        }
    } changer{&event, &b, &a};
    // Subscribed first, so both changes are made before a's turn in the same raise. The running
    // raise still works from the entries it started with.
    event.Subscribe(&changer, &Changer::On);
    event.Subscribe(&a, &Listener::On);
    event.Raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1"}));  // a still ran, b not yet
    log.clear();
    // Without this the second raise would run the changer again and add another entry for b.
    event.Unsubscribe(&changer, &Changer::On);
    event.Raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"b2"}));
}

TEST_F(EventFixture, LambdasMatchByOwnerAndExpression) {
    // Every closure made here has the same type, since it comes from one lambda expression.
    // Matching looks at owner and type, not at the captured tag, so make(9) removes the listener
    // added with make(1).
    auto make = [this](int tag) { return [this, tag](int v) { log.push_back(std::to_string(tag * 100 + v)); }; };
    int owner1 = 0, owner2 = 0;
    event.Subscribe(&owner1, make(1));
    event.Subscribe(&owner2, make(2));
    event.Unsubscribe(&owner1, make(9));  // same lambda expression, same owner
    event.Raise(5);
    // Only tag 2 is left: 2 * 100 + 5 gives 205.
    EXPECT_EQ(log, (std::vector<std::string>{"205"}));
    event.UnsubscribeAll(&owner2);
    EXPECT_FALSE(event.HasListeners());
}

// The event and the handles of its listeners in every order of going away; each case runs under
// the sanitizers too, where a use after free fails it.
TEST(EventLifetime, HandlesAndEventsGoAwayInAnyOrder) {
    struct Case {
        const char* name;
        // Runs against a heap event it may destroy (resetting `event`); returns the raise log.
        void (*run)(std::unique_ptr<engine::Event<int>>& event, EventSetup& f);
        std::vector<std::string> expected;
        bool handleActive;
    };
    // Static so that the captureless row lambdas can use it, and so that it outlives the event of
    // each row. Being shared, it has to be emptied between rows.
    static engine::Subscription handle;
    const Case cases[] = {
        {"handle reset removes only its own entry",
         [](auto& e, EventSetup& f) {
             e->Subscribe(&f.a, &Listener::On);
             handle = e->Subscribe(&f.a, &Listener::On);
             e->Subscribe(&f.b, &Listener::On);
             // Both entries for a are equal, but the handle stands for the second one, so the
             // first still logs a1.
             handle.Reset();
             e->Raise(1);
         },
         {"a1", "b1"},
         false},
        {"handle reset after the event is gone does nothing",
         [](auto& e, EventSetup& f) {
             handle = e->Subscribe(&f.a, &Listener::On);
             e.reset();
             handle.Reset();
         },
         {},
         false},
        {"event destroyed with listeners leaves its handles inactive",
         [](auto& e, EventSetup& f) {
             handle = e->Subscribe(&f.b, [&f](int v) { f.log.push_back("l" + std::to_string(v)); });
             e->Raise(2);
             // The handle is not reset in this row; it has to turn inactive through the
             // destruction of the event alone.
             e.reset();
         },
         {"l2"},
         false},
        {"event destroyed by its own listener finishes the raise",
         [](auto& e, EventSetup& f) {
             static std::unique_ptr<engine::Event<int>>* owner;
             owner = &e;
             // Destroys the event while its Raise is still on the call stack. The listener for b
             // comes next in order and must still receive 3.
             e->Subscribe(&f.a, [](int) { owner->reset(); });
             handle = e->Subscribe(&f.b, &Listener::On);
             e->Raise(3);
             handle.Reset();
         },
         {"b3"},
         false},
        {"handle of a listener removed by pair is inactive",
         [](auto& e, EventSetup& f) {
             handle = e->Subscribe(&f.a, &Listener::On);
             // The removal goes around the handle, which must still notice that its entry is gone.
             e->Unsubscribe(&f.a, &Listener::On);
         },
         {},
         false},
        {"handle stays active while its listener is on the event",
         [](auto& e, EventSetup& f) {
             handle = e->Subscribe(&f.a, &Listener::On);
             e->Raise(4);
         },
         {"a4"},
         true},
    };
    for (const Case& c : cases) {
        EventSetup f;
        auto event = std::make_unique<engine::Event<int>>();
        handle = {};
        c.run(event, f);
        EXPECT_EQ(f.log, c.expected) << c.name;
        EXPECT_EQ(handle.Active(), c.handleActive) << c.name;
        // The last row leaves the handle active, so it is emptied here while that row's event
        // still exists; the event is destroyed at the end of the loop body.
        handle = {};
    }
}

TEST_F(EventFixture, AScopedSubscriptionEndsWithItsHolder) {
    {
        engine::ScopedSubscription scoped = event.Subscribe(&a, &Listener::On);
        engine::ScopedSubscription moved = std::move(scoped);  // the moved-from one owns nothing
        // Overwriting the moved-from holder must not end the subscription, which now belongs to
        // the other one. The first raise therefore still logs a1, and the end of the block removes
        // the listener before the second raise.
        scoped = engine::ScopedSubscription();
        event.Raise(1);
    }
    event.Raise(2);
    {
        auto early = std::make_unique<engine::Event<int>>();
        engine::ScopedSubscription outlives = early->Subscribe(&b, &Listener::On);
        // The event goes first here, so the holder's destructor later runs with no event left to
        // unsubscribe from.
        early.reset();
        EXPECT_FALSE(outlives.Active());
    }
    EXPECT_EQ(log, (std::vector<std::string>{"a1"}));
}

TEST_F(EventFixture, ListenerExceptionsPropagate) {
    int owner = 0;
    event.Subscribe(&owner, [](int) { throw std::runtime_error("boom"); });
    // Raise neither swallows the listener's exception nor replaces it with another type; the
    // caller has to handle it.
    EXPECT_THROW(event.Raise(1), std::runtime_error);
}

}  // namespace
