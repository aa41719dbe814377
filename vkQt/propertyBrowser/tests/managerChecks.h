#pragma once

// Checks that several manager tests make alike: sub-properties listed with their ranges, values
// stored as given, foreign properties ignored, and sub-properties that go with their property.

#include "signalTrace.h"

#include "vkQt/propertyBrowser/qtPropertyManager.h"

#include <gtest/gtest.h>

#include <QList>
#include <QObject>
#include <QStringList>

#include <functional>
#include <string>

namespace PropertyBrowserTest
{
// "Name=value [min..max]" of every sub-property, in order.
inline QString intSubs(QtIntPropertyManager* m, QtProperty* p)
{
    QStringList parts;
    for (QtProperty* sub : p->subProperties())
        parts << QStringLiteral("%1=%2 [%3..%4]")
                     .arg(sub->propertyName())
                     .arg(m->value(sub))
                     .arg(m->minimum(sub))
                     .arg(m->maximum(sub));
    return parts.join(' ');
}

// Runs each case of a table on a fresh manager holding one property named name, whose
// propertyChanged ("changed"), valueChanged ("value") and the signals connect adds a trace
// records: c.act changes the property, after which state(manager, property) and the recorded
// signals must be the case's state and emitted.
template <class Manager, class Cases, class Connect, class State>
void runTracedCases(const Cases& cases, const char* name, Connect connect, State state)
{
    for (const auto& c : cases)
    {
        Manager manager;
        QtProperty* property = manager.addProperty(name);
        SignalTrace log;
        log.onChanged(&manager).on(&manager, &Manager::valueChanged, "value");
        connect(manager, log);
        c.act(manager, property, log);
        EXPECT_EQ(state(manager, property), c.state) << c.what;
        EXPECT_EQ(log.entries, c.emitted) << c.what;
    }
}

// Every value given is stored as it stands and announced once; same adds the checks that the
// value's == leaves out, name tells the value in failures.
template <class Manager, class Value>
void expectStoredAndAnnouncedOnce(Manager& manager, QtProperty* property, const QList<Value>& values,
                                  const std::function<void(const Value& stored, const Value& given)>& same,
                                  const std::function<std::string(const Value&)>& name)
{
    for (const Value& value : values)
    {
        SCOPED_TRACE(name(value));
        QList<Value> announced;
        QObject context;
        QObject::connect(&manager, &Manager::valueChanged, &context,
                         [&](QtProperty*, const Value& v) { announced << v; });
        manager.setValue(property, value);
        const Value stored = manager.value(property);
        EXPECT_EQ(stored, value);
        same(stored, value);
        EXPECT_EQ(announced, QList<Value>{value});
    }
}

// A value set through the manager on a property of another manager of its class changes
// neither manager, whose property keeps unset, and the trace records nothing.
template <class Manager, class Value>
void expectForeignValueIgnored(Manager& manager, const SignalTrace& log, const Value& value, const Value& unset)
{
    Manager other;
    QtProperty* foreign = other.addProperty("o");
    manager.setValue(foreign, value);
    EXPECT_EQ(other.value(foreign), unset);
    EXPECT_EQ(manager.value(foreign), unset);
    EXPECT_TRUE(log.entries.isEmpty());
}

// Two properties of a compound manager of two parts: four sub-properties in the sub-manager,
// two once the first property is deleted; then the second property's first sub-property is
// deleted from outside, which only unlinks it. second is the property left with one part.
template <class Manager, class SubManager>
void splitSubProperties(Manager& manager, SubManager* subs, QtProperty*& second)
{
    QtProperty* first = manager.addProperty("a");
    second = manager.addProperty("b");
    EXPECT_EQ(subs->properties().count(), 4);
    delete first;
    EXPECT_EQ(subs->properties().count(), 2);
    delete second->subProperties().at(0);
    ASSERT_EQ(second->subProperties().count(), 1);
}
} // namespace PropertyBrowserTest
