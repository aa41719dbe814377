#pragma once

// The links between compound properties and their sub-properties, one pair of maps per kind of
// sub-property. Only the property browser's own sources include this header.

#include "vkQt/propertyBrowser/qtPropertyBrowser.h"

#include <QMap>
#include <QVector>

class QtSubPropertyLinks
{
public:
    explicit QtSubPropertyLinks(int kinds) : m_kinds(kinds) {}

    // Creates a named sub-property in the sub-manager.
    static QtProperty* create(QtAbstractPropertyManager* subManager, const QString& name)
    {
        QtProperty* sub = subManager->addProperty();
        sub->setPropertyName(name);
        return sub;
    }
    // Links a sub-property as the given kind and appends it to the property.
    void link(int kind, QtProperty* property, QtProperty* sub)
    {
        m_kinds[kind].propertyToSub[property] = sub;
        m_kinds[kind].subToProperty[sub] = property;
        property->addSubProperty(sub);
    }

    // The sub-property of a kind, or null when it has none (or it was deleted).
    QtProperty* sub(int kind, const QtProperty* property) const
    {
        return m_kinds.at(kind).propertyToSub.value(property, nullptr);
    }
    // The kind of a sub-property and its compound property; -1 for any other property.
    int kindOf(const QtProperty* sub, QtProperty** property) const
    {
        for (int kind = 0; kind < m_kinds.count(); ++kind)
        {
            const auto it = m_kinds.at(kind).subToProperty.constFind(sub);
            if (it != m_kinds.at(kind).subToProperty.constEnd())
            {
                *property = it.value();
                return kind;
            }
        }
        *property = nullptr;
        return -1;
    }
    // A sub-property deleted from outside: its compound property keeps working without it.
    void unlinkDestroyed(const QtProperty* sub)
    {
        QtProperty* property = nullptr;
        const int kind = kindOf(sub, &property);
        if (kind < 0)
            return;
        m_kinds[kind].propertyToSub[property] = nullptr;
        m_kinds[kind].subToProperty.remove(sub);
    }
    // Deletes the sub-properties of a compound property that goes, kind by kind.
    void removeAll(const QtProperty* property)
    {
        for (Kind& kind : m_kinds)
        {
            if (QtProperty* sub = kind.propertyToSub.value(property, nullptr))
            {
                kind.subToProperty.remove(sub);
                delete sub;
            }
            kind.propertyToSub.remove(property);
        }
    }

private:
    struct Kind
    {
        QMap<const QtProperty*, QtProperty*> propertyToSub;
        QMap<const QtProperty*, QtProperty*> subToProperty;
    };
    QVector<Kind> m_kinds;
};
