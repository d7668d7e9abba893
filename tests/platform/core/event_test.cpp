#include "platform/core/event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Listener {
    std::vector<std::string>* log;
    std::string name;
    void On(int v) { log->push_back(name + std::to_string(v)); }
    void Other(int v) { log->push_back(name + "o" + std::to_string(v)); }
};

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
    event.Subscribe(&changer, &Changer::On);
    event.Subscribe(&a, &Listener::On);
    event.Raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1"}));  // a still ran, b not yet
    log.clear();
    event.Unsubscribe(&changer, &Changer::On);
    event.Raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"b2"}));
}

TEST_F(EventFixture, LambdasMatchByOwnerAndExpression) {
    auto make = [this](int tag) { return [this, tag](int v) { log.push_back(std::to_string(tag * 100 + v)); }; };
    int owner1 = 0, owner2 = 0;
    event.Subscribe(&owner1, make(1));
    event.Subscribe(&owner2, make(2));
    event.Unsubscribe(&owner1, make(9));  // same lambda expression, same owner
    event.Raise(5);
    EXPECT_EQ(log, (std::vector<std::string>{"205"}));
    event.UnsubscribeAll(&owner2);
    EXPECT_FALSE(event.HasListeners());
}

TEST_F(EventFixture, ListenerExceptionsPropagate) {
    int owner = 0;
    event.Subscribe(&owner, [](int) { throw std::runtime_error("boom"); });
    EXPECT_THROW(event.Raise(1), std::runtime_error);
}

}  // namespace
