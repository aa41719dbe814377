#pragma once

// The records of the range managers, shared with the managers that keep the same bound rules.
// Only the property browser's own sources include this header.

#include "vkQt/propertyBrowser/qtPropertyManager.h"

#include <QMap>

// Keeps minimum <= value <= maximum: a new minimum raises the maximum and the value, a new
// maximum lowers the minimum and the value.
template <class Value, class Record>
class QtRangeRecord
{
public:
    Value minimumValue() const { return self().minVal; }
    Value maximumValue() const { return self().maxVal; }
    void setMinimumValue(Value newMinVal)
    {
        Record& record = self();
        record.minVal = newMinVal;
        if (record.maxVal < record.minVal)
            record.maxVal = record.minVal;
        if (record.val < record.minVal)
            record.val = record.minVal;
    }
    void setMaximumValue(Value newMaxVal)
    {
        Record& record = self();
        record.maxVal = newMaxVal;
        if (record.minVal > record.maxVal)
            record.minVal = record.maxVal;
        if (record.val > record.maxVal)
            record.val = record.maxVal;
    }

private:
    Record& self() { return static_cast<Record&>(*this); }
    const Record& self() const { return static_cast<const Record&>(*this); }
};

// Sets the decimals of a property's record, bounded to 0..13, after pushDown has taken the
// bounded value to the sub-properties, and signals the change; nothing for a property the
// manager does not hold or decimals that stay.
template <class Manager, class Map, class PushDown>
void setRecordDecimals(Manager* q, Map& values, QtProperty* property, int prec, PushDown pushDown)
{
    auto it = values.find(property);
    if (it == values.end())
        return;
    prec = qBound(0, prec, 13);
    if (it.value().decimals == prec)
        return;
    pushDown(prec);
    it.value().decimals = prec;
    emit q->decimalsChanged(property, prec);
}

// The record of a number property: its value within its range, its step and its read-only flag.
template <class Value>
struct QtNumberRecord : QtRangeRecord<Value, QtNumberRecord<Value>>
{
    Value val = 0;
    Value minVal = -2147483647;
    Value maxVal = 2147483647;
    Value singleStep = 1;
    bool readOnly = false;
};

// The private part of a number manager: its owner and its records by property.
template <class Manager, class Record>
class QtNumberManagerPrivate
{
public:
    using Data = Record;

    explicit QtNumberManagerPrivate(Manager* q) : q_ptr(q) {}

    Manager* q_ptr;
    QMap<const QtProperty*, Data> m_values;
};

class QtIntPropertyManagerPrivate : public QtNumberManagerPrivate<QtIntPropertyManager, QtNumberRecord<int>>
{
public:
    using QtNumberManagerPrivate::QtNumberManagerPrivate;
};

// A double also has its shown decimals.
struct QtDoubleRecord : QtNumberRecord<double>
{
    int decimals = 2;
};

class QtDoublePropertyManagerPrivate : public QtNumberManagerPrivate<QtDoublePropertyManager, QtDoubleRecord>
{
public:
    using QtNumberManagerPrivate::QtNumberManagerPrivate;
};
