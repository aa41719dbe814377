/*
 * Checks the variant property manager, which presents many value types through one interface, and
 * the editor factory built on it. Each variant property is paired with an internal property in a
 * typed manager; values and attributes go down to that one, and its changes come back as the
 * variant manager's signals. Compound properties also mirror their internal sub-properties as
 * variant properties. The tests compare both sides of these pairs, record the order of signals
 * with a trace, and use a fixture of manager, factory and browser to follow editors, bindings and
 * destruction.
 */
#include "signalTrace.h"
#include "testSupport.h"

#include "vkQt/propertyBrowser/qtComboEditorFactory.h"
#include "vkQt/propertyBrowser/qtCompoundPropertyManager.h"
#include "vkQt/propertyBrowser/qtEditorFactory.h"
#include "vkQt/propertyBrowser/qtEnumPropertyManager.h"
#include "vkQt/propertyBrowser/qtFlagPropertyManager.h"
#include "vkQt/propertyBrowser/qtPropertyManager.h"
#include "vkQt/propertyBrowser/qtTextEditorFactory.h"
#include "vkQt/propertyBrowser/qtTreePropertyBrowser.h"
#include "vkQt/propertyBrowser/qtVariantProperty.h"

#include <QCursor>
#include <QKeySequence>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <memory>
#include <vector>

namespace
{
using Manager = QtVariantPropertyManager;

// Records the variant manager's own signals as texts.
struct VariantTrace
{
    // Holds the texts in the order of emission, so a whole sequence of signals can be compared as
    // one list.
    QStringList entries;
    // Receiver of the connections, which end when it dies. It is declared after the entries and so
    // destroyed before them; no signal can reach a lambda whose list is already gone.
    QObject context;
    // Recording starts at construction, so tests finish their set-up first. The lambdas capture
    // this, so the object must stay where it is; the QObject member already rules out copying.
    explicit VariantTrace(Manager& m)
    {
        QObject::connect(&m, &Manager::valueChanged, &context, [this](QtProperty* p, const QVariant& v) {
            // Types without a text form, such as QPoint, leave the text after "value" empty. Tests
            // on those match the start of the entry instead.
            entries << QStringLiteral("%1 value %2").arg(p->propertyName(), v.toString());
        });
        QObject::connect(&m, &Manager::attributeChanged, &context,
                         [this](QtProperty* p, const QString& a, const QVariant& v) {
                             entries << QStringLiteral("%1 %2 %3").arg(p->propertyName(), a, v.toString());
                         });
        QObject::connect(&m, &QtAbstractPropertyManager::propertyChanged, &context,
                         [this](QtProperty* p) { entries << QStringLiteral("%1 changed").arg(p->propertyName()); });
    }
    // Emptying the list makes each expectation cover just the steps since the previous call.
    QStringList take()
    {
        QStringList taken = entries;
        entries.clear();
        return taken;
    }
};

QStringList subNames(QtProperty* property)
{
    QStringList names;
    for (QtProperty* sub : property->subProperties())
        names << sub->propertyName();
    return names;
}

// Each row describes one supported type. A property of that type is created and compared with the
// tables, and then its internal counterpart is looked up to see which typed manager serves it.
TEST(VariantManager, TypeAndAttributeTables)
{
    Manager m;
    struct TypeCase
    {
        int type;
        // The type of the stored value, which can differ from the property type: enumerations and
        // flags store an Int, and a group stores nothing, hence Invalid.
        int valueType;
        const char* typedManager;
        // Compared as a list, so the order counts; the names are expected alphabetically.
        QStringList attributes;
    };
    const QStringList range{"maximum", "minimum"};
    const TypeCase cases[] = {
        {QVariant::Int, QVariant::Int, "QtIntPropertyManager", {"maximum", "minimum", "readOnly", "singleStep"}},
        {QVariant::Double,
         QVariant::Double,
         "QtDoublePropertyManager",
         {"decimals", "maximum", "minimum", "readOnly", "singleStep"}},
        {QVariant::Bool, QVariant::Bool, "QtBoolPropertyManager", {"textVisible"}},
        {QVariant::String, QVariant::String, "QtStringPropertyManager", {"echoMode", "readOnly", "regExp"}},
        {QVariant::Date, QVariant::Date, "QtDatePropertyManager", range},
        {QVariant::Time, QVariant::Time, "QtTimePropertyManager", {}},
        {QVariant::DateTime, QVariant::DateTime, "QtDateTimePropertyManager", {}},
        {QVariant::KeySequence, QVariant::KeySequence, "QtKeySequencePropertyManager", {}},
        {QVariant::Char, QVariant::Char, "QtCharPropertyManager", {}},
        {QVariant::Locale, QVariant::Locale, "QtLocalePropertyManager", {}},
        {QVariant::Point, QVariant::Point, "QtPointPropertyManager", {}},
        {QVariant::PointF, QVariant::PointF, "QtPointFPropertyManager", {"decimals"}},
        {QVariant::Size, QVariant::Size, "QtSizePropertyManager", range},
        {QVariant::SizeF, QVariant::SizeF, "QtSizeFPropertyManager", {"decimals", "maximum", "minimum"}},
        {QVariant::Rect, QVariant::Rect, "QtRectPropertyManager", {"constraint"}},
        {QVariant::RectF, QVariant::RectF, "QtRectFPropertyManager", {"constraint", "decimals"}},
        {QVariant::Color, QVariant::Color, "QtColorPropertyManager", {}},
        {Manager::enumTypeId(),
         QVariant::Int,
         "QtEnumPropertyManager",
         {"enumEditable", "enumIcons", "enumNames", "enumNullable"}},
        {QVariant::SizePolicy, QVariant::SizePolicy, "QtSizePolicyPropertyManager", {}},
        {QVariant::Font, QVariant::Font, "QtFontPropertyManager", {}},
        {QVariant::Cursor, QVariant::Cursor, "QtCursorPropertyManager", {}},
        {Manager::flagTypeId(), QVariant::Int, "QtFlagPropertyManager", {"flagNames"}},
        {Manager::groupTypeId(), QVariant::Invalid, "QtGroupPropertyManager", {}},
    };
    // Keeps a row from being dropped unnoticed, since the loop would simply test fewer types.
    ASSERT_EQ(std::size(cases), 23u);
    for (const TypeCase& c : cases)
    {
        SCOPED_TRACE(c.typedManager);
        EXPECT_TRUE(m.isPropertyTypeSupported(c.type));
        EXPECT_EQ(m.valueType(c.type), c.valueType);
        EXPECT_EQ(m.attributes(c.type), c.attributes);
        QtVariantProperty* p = m.addProperty(c.type, "a");
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->propertyName(), "a");
        EXPECT_EQ(p->propertyType(), c.type);
        EXPECT_EQ(p->valueType(), c.valueType);
        EXPECT_EQ(m.variantProperty(p), p);
        // One internal property, without a name, in the typed manager of the type.
        QtProperty* internal = Manager::internalProperty(p);
        ASSERT_NE(internal, nullptr);
        EXPECT_EQ(internal->propertyName(), QString());
        EXPECT_STREQ(internal->propertyManager()->metaObject()->className(), c.typedManager);
        // The typed manager is a direct child of the variant manager, which therefore owns it.
        EXPECT_EQ(internal->propertyManager()->parent(), &m);
    }
    EXPECT_EQ(m.attributeType(QVariant::String, "regExp"), 27);
    // Zero is the answer for an attribute the type lacks, and two lines below also for a type that
    // isn't supported.
    EXPECT_EQ(m.attributeType(QVariant::String, "minimum"), 0);
    EXPECT_EQ(m.attributeType(Manager::enumTypeId(), "enumIcons"), Manager::iconMapTypeId());
    EXPECT_EQ(m.attributeType(17, "minimum"), 0);
    EXPECT_EQ(Manager::enumTypeId(), QMetaType::type("QtEnumPropertyType"));
    EXPECT_EQ(Manager::iconMapTypeId(), QMetaType::type("QtIconMap"));

    // Unsupported types and the inherited creation make nothing.
    const int before = m.properties().size();
    EXPECT_FALSE(m.isPropertyTypeSupported(17));
    EXPECT_EQ(m.addProperty(17, "x"), nullptr);
    // The cast reaches the inherited overload, which the variant manager's own addProperty hides.
    // It carries no type to choose a typed manager by, so it yields null and, as the count shows,
    // leaves nothing behind.
    EXPECT_EQ(static_cast<QtAbstractPropertyManager&>(m).addProperty("y"), nullptr);
    EXPECT_EQ(m.properties().size(), before);
}

// Follows a compound property through its life: children created as mirrors, a change made through
// a child, children rebuilt by an attribute, and finally deletion.
TEST(VariantManager, CompoundPropertiesMirrorTheirSubProperties)
{
    Manager m;
    QtVariantProperty* point = m.addProperty(QVariant::Point, "p");
    QtProperty* internal = Manager::internalProperty(point);
    ASSERT_EQ(subNames(point), subNames(internal));
    ASSERT_EQ(subNames(point).size(), 2);
    for (int i = 0; i < 2; ++i)
    {
        // A mirror is a variant property of its own, but its internal property is the very
        // sub-property of the internal point. That shared object is what keeps the two trees in
        // step.
        auto* child = m.variantProperty(point->subProperties().at(i));
        ASSERT_NE(child, nullptr);
        QtProperty* inner = internal->subProperties().at(i);
        EXPECT_EQ(child->propertyType(), QVariant::Int);
        EXPECT_EQ(child->toolTip(), inner->toolTip());
        EXPECT_EQ(child->statusTip(), inner->statusTip());
        EXPECT_EQ(Manager::internalProperty(child), inner);
    }

    // A change through the mirrored x reaches both the child and the point.
    VariantTrace trace(m);
    auto* x = m.variantProperty(point->subProperties().at(0));
    // The value goes to the internal x, the internal point becomes (7, 0), and both the mirror and
    // the point report it.
    x->setValue(7);
    const QStringList seen = trace.take();
    EXPECT_TRUE(seen.contains(QStringLiteral("%1 value 7").arg(x->propertyName()))) << seen.join(", ").toStdString();
    EXPECT_EQ(point->value().toPoint(), QPoint(7, 0));
    // The point must announce its new value once, not once per coordinate. The pattern matches the
    // prefix because a QPoint has no text form.
    EXPECT_EQ(seen.filter(QRegExp("^p value")).size(), 1);

    // Font children keep their internal kinds.
    QtVariantProperty* font = m.addProperty(QVariant::Font, "f");
    // Collects the distinct types of the font's children. Whole numbers, enumerations and booleans
    // must each keep their own type, as editors are chosen by it.
    QList<int> types;
    for (QtProperty* sub : font->subProperties())
    {
        if (!types.contains(m.propertyType(sub)))
            types << m.propertyType(sub);
    }
    EXPECT_TRUE(types.contains(QVariant::Int));
    EXPECT_TRUE(types.contains(Manager::enumTypeId()));
    EXPECT_TRUE(types.contains(QVariant::Bool));

    // Flag names rebuild the mirrored children in the internal order.
    QtVariantProperty* flags = m.addProperty(Manager::flagTypeId(), "flags");
    flags->setAttribute("flagNames", QStringList{"one", "two", "three"});
    EXPECT_EQ(subNames(flags), (QStringList{"one", "two", "three"}));
    // The second list is shorter and in another order, so leftovers of the first, or children
    // merely appended, would show up in the names.
    flags->setAttribute("flagNames", QStringList{"b", "a"});
    EXPECT_EQ(subNames(flags), (QStringList{"b", "a"}));
    EXPECT_EQ(m.propertyType(flags->subProperties().at(0)), QVariant::Bool);

    // Deleting a compound property takes its internal property and every mirror with it.
    auto* pointManager = qobject_cast<QtPointPropertyManager*>(internal->propertyManager());
    ASSERT_NE(pointManager, nullptr);
    const int variantCount = m.properties().size();
    const int intCount = pointManager->subIntPropertyManager()->properties().size();
    // After the deletion these pointers dangle. They serve purely as lookup keys below and must
    // not be dereferenced.
    const QList<QtProperty*> mirrors = point->subProperties();
    delete point;
    EXPECT_TRUE(pointManager->properties().isEmpty());
    // The internal x and y are gone from the typed side. On the variant side three properties
    // disappear: the point and its two mirrors.
    EXPECT_EQ(pointManager->subIntPropertyManager()->properties().size(), intCount - 2);
    EXPECT_EQ(m.properties().size(), variantCount - 3);
    for (QtProperty* mirror : mirrors)
    {
        // A null result shows that the mirror's address was removed from the lookup; a stale entry
        // could be mistaken for a later property at the same address.
        EXPECT_EQ(m.variantProperty(mirror), nullptr);
        EXPECT_EQ(Manager::internalProperty(mirror), nullptr);
    }
}

TEST(VariantManager, MinimumAboveTheValueEmitsInOrder)
{
    Manager m;
    QtVariantProperty* p = m.addProperty(QVariant::Int, "p");
    p->setAttribute("maximum", 5);
    p->setAttribute("minimum", 0);
    p->setValue(3);
    // At this point the range is 0 to 5 and the value 3. The trace starts here to keep the set-up
    // out of the list.
    VariantTrace trace(m);
    // A minimum of 10 lies above both the maximum and the value, so it lifts both to 10. Listeners
    // hear of the range first, then the value, then one general change, so the value they get
    // already fits the announced range.
    p->setAttribute("minimum", 10);
    EXPECT_EQ(trace.take(), (QStringList{"p minimum 10", "p maximum 10", "p value 10", "p changed"}));
    EXPECT_EQ(p->value(), QVariant(10));

    // The date mirror: a maximum below the minimum moves both down.
    QtVariantProperty* d = m.addProperty(QVariant::Date, "d");
    d->setAttribute("minimum", QDate(2020, 1, 10));
    d->setValue(QDate(2020, 1, 20));
    // January 5 lies below the minimum (the 10th) and the value (the 20th), so both are pulled
    // down to it.
    d->setAttribute("maximum", QDate(2020, 1, 5));
    EXPECT_EQ(d->attributeValue("minimum").toDate(), QDate(2020, 1, 5));
    EXPECT_EQ(d->value().toDate(), QDate(2020, 1, 5));
}

TEST(VariantManager, ValueAndAttributeDispatch)
{
    Manager m;
    Manager other;
    QtVariantProperty* i = m.addProperty(QVariant::Int, "i");
    QtVariantProperty* e = m.addProperty(Manager::enumTypeId(), "e");
    QtVariantProperty* s = m.addProperty(QVariant::String, "s");
    QtVariantProperty* g = m.addProperty(Manager::groupTypeId(), "g");
    QtVariantProperty* k = m.addProperty(QVariant::KeySequence, "k");
    QtVariantProperty* foreign = other.addProperty(QVariant::Int, "foreign");
    VariantTrace trace(m);

    // Neither an empty variant nor a point converts to int. Both are ignored without a signal,
    // whereas the string "12" below converts and is stored as a number.
    i->setValue(QVariant());
    i->setValue(QPoint(1, 2));
    EXPECT_EQ(trace.take(), QStringList());
    i->setValue(QStringLiteral("12"));
    EXPECT_EQ(i->value(), QVariant(12));
    EXPECT_EQ(trace.take(), (QStringList{"i value 12", "i changed"}));

    e->setAttribute("enumNames", QStringList{"a", "b", "c"});
    // Counts the attribute's own entry and leaves room for other signals from the same call.
    EXPECT_EQ(trace.take().filter(QRegExp("^e enumNames")).size(), 1);
    // Enumeration values are indexes into the names, counted from zero, so 2 shows as "c".
    e->setValue(2);
    EXPECT_EQ(e->value(), QVariant(2));
    EXPECT_EQ(e->valueText(), "c");
    QMap<int, QIcon> icons;
    // A null icon will do, because the check is about the type of the returned map and not about
    // its pictures.
    icons[0] = QIcon();
    e->setAttribute("enumIcons", QVariant::fromValue(icons));
    EXPECT_EQ(e->attributeValue("enumIcons").userType(), Manager::iconMapTypeId());
    // Throws away what was recorded so far; otherwise the empty list expected below would be
    // impossible.
    trace.take();
    // Editable and nullable are announced by the enumeration manager alone.
    e->setAttribute("enumNullable", true);
    EXPECT_EQ(e->attributeValue("enumNullable"), QVariant(true));
    EXPECT_EQ(trace.take(), QStringList());

    // An attribute the type doesn't have reads as an invalid variant, which distinguishes it from
    // one that is false or zero.
    EXPECT_FALSE(i->attributeValue("decimals").isValid());
    EXPECT_EQ(i->attributeValue("readOnly").userType(), static_cast<int>(QMetaType::Bool));
    // A string list is no number, so the minimum keeps its default, which is one above the
    // smallest 32-bit integer.
    i->setAttribute("minimum", QStringList{"x"});
    EXPECT_EQ(i->attributeValue("minimum"), QVariant(-2147483647));
    s->setAttribute("readOnly", true);
    EXPECT_EQ(trace.take(), (QStringList{"s readOnly true"}));
    s->setValue(QStringLiteral("secret"));
    s->setAttribute("echoMode", static_cast<int>(QLineEdit::Password));
    trace.take();
    // The mask character depends on the style, so the expected text is taken from a real line edit
    // in the same echo mode instead of a literal.
    QLineEdit masked;
    masked.setEchoMode(QLineEdit::Password);
    masked.setText("secret");
    EXPECT_EQ(s->valueText(), masked.displayText());

    k->setValue(QKeySequence("Ctrl+K"));
    // The value must still be a key sequence and not the string or number it could be converted
    // to.
    EXPECT_EQ(k->value().userType(), static_cast<int>(QVariant::KeySequence));
    EXPECT_EQ(k->value().value<QKeySequence>(), QKeySequence("Ctrl+K"));

    // Groups and foreign properties have no value.
    EXPECT_FALSE(g->value().isValid());
    // A group stores nothing: the value is ignored and hasValue stays false.
    g->setValue(5);
    EXPECT_FALSE(g->hasValue());
    EXPECT_TRUE(i->hasValue());
    EXPECT_EQ(g->valueText(), QString());
    auto* groups = qobject_cast<QtGroupPropertyManager*>(Manager::internalProperty(g)->propertyManager());
    ASSERT_NE(groups, nullptr);
    // A group's text comes from the typed manager's display text, set on the internal property and
    // not on the variant one.
    groups->setDisplayText(Manager::internalProperty(g), "shown");
    EXPECT_EQ(g->valueText(), "shown");
    // A property created by another manager is unknown to this one: it has no value and type 0
    // here, and setting it through the wrong manager leaves its own value at 0.
    EXPECT_FALSE(m.value(foreign).isValid());
    EXPECT_EQ(m.propertyType(foreign), 0);
    m.setValue(foreign, 3);
    EXPECT_EQ(foreign->value(), QVariant(0));
}

// Sends a value, and then each listed attribute, through the typed manager and reads it back. A
// type missing from either direction of the dispatch fails on its own row.
TEST(VariantManager, EveryTypeAndAttributeRoundTripsThroughItsTypedManager)
{
    Manager m;
    // Enumerations and flags take a value their names allow.
    QtVariantProperty* e = m.addProperty(Manager::enumTypeId(), "e");
    // The names have to come first. Value 2 needs a third name, and the flag value 3 needs two,
    // since it is bit 1 for the first plus bit 2 for the second.
    e->setAttribute("enumNames", QStringList{"a", "b", "c"});
    QtVariantProperty* f = m.addProperty(Manager::flagTypeId(), "f");
    f->setAttribute("flagNames", QStringList{"x", "y"});
    struct ValueCase
    {
        QtVariantProperty* property;
        QVariant value;
    };
    // Creates a new property for each row, so one case can't affect the next.
    auto add = [&m](int type) { return m.addProperty(type, "v"); };
    const ValueCase values[] = {
        {add(QVariant::Int), 5},
        {add(QVariant::Double), 2.5},
        {add(QVariant::Bool), true},
        {add(QVariant::String), QStringLiteral("s")},
        {add(QVariant::Date), QDate(2021, 2, 3)},
        {add(QVariant::Time), QTime(4, 5, 6)},
        {add(QVariant::DateTime), QDateTime(QDate(2021, 2, 3), QTime(4, 5, 6))},
        {add(QVariant::KeySequence), QVariant::fromValue(QKeySequence("Ctrl+K"))},
        {add(QVariant::Char), QChar('c')},
        {add(QVariant::Locale), QLocale(QLocale::German, QLocale::Germany)},
        {add(QVariant::Point), QPoint(1, 2)},
        {add(QVariant::PointF), QPointF(1.5, 2.5)},
        {add(QVariant::Size), QSize(3, 4)},
        {add(QVariant::SizeF), QSizeF(3.5, 4.5)},
        {add(QVariant::Rect), QRect(1, 2, 3, 4)},
        {add(QVariant::RectF), QRectF(1.5, 2.5, 3.5, 4.5)},
        {add(QVariant::Color), QColor(1, 2, 3)},
        {e, 2},
        {add(QVariant::SizePolicy), QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed)},
        {f, 3},
    };
    for (const ValueCase& c : values)
    {
        SCOPED_TRACE(c.value.typeName());
        c.property->setValue(c.value);
        // The type is checked separately because comparing two variants may convert between types,
        // and a value stored as the wrong type could still compare equal.
        EXPECT_EQ(c.property->value().userType(), c.property->valueType());
        EXPECT_EQ(c.property->value(), c.value);
    }
    QtVariantProperty* font = add(QVariant::Font);
    QFont bold = font->value().value<QFont>();
    // Turning bold around guarantees a change whatever the default font is. Just this trait is
    // compared, not the whole font.
    bold.setBold(!bold.bold());
    font->setValue(bold);
    EXPECT_EQ(font->value().value<QFont>().bold(), bold.bold());
    QtVariantProperty* cursor = add(QVariant::Cursor);
    cursor->setValue(QCursor(Qt::WaitCursor));
    EXPECT_EQ(cursor->value().value<QCursor>().shape(), Qt::WaitCursor);

    struct AttributeCase
    {
        int type;
        const char* attribute;
        QVariant value;
    };
    const AttributeCase attributes[] = {
        {QVariant::Int, "maximum", 50},
        {QVariant::Int, "minimum", 1},
        {QVariant::Int, "singleStep", 2},
        {QVariant::Int, "readOnly", true},
        {QVariant::Double, "maximum", 9.5},
        {QVariant::Double, "minimum", 0.5},
        {QVariant::Double, "singleStep", 0.25},
        {QVariant::Double, "decimals", 3},
        {QVariant::Double, "readOnly", true},
        {QVariant::Bool, "textVisible", false},
        {QVariant::String, "regExp", QRegExp("a+")},
        {QVariant::String, "echoMode", static_cast<int>(QLineEdit::Password)},
        {QVariant::String, "readOnly", true},
        {QVariant::Date, "maximum", QDate(2030, 1, 1)},
        {QVariant::Date, "minimum", QDate(2000, 1, 1)},
        {QVariant::PointF, "decimals", 3},
        {QVariant::Size, "maximum", QSize(300, 400)},
        {QVariant::Size, "minimum", QSize(1, 2)},
        {QVariant::SizeF, "maximum", QSizeF(300.5, 400.5)},
        {QVariant::SizeF, "minimum", QSizeF(1.5, 2.5)},
        {QVariant::SizeF, "decimals", 3},
        {QVariant::Rect, "constraint", QRect(0, 0, 10, 10)},
        {QVariant::RectF, "constraint", QRectF(0, 0, 1.5, 2.5)},
        {QVariant::RectF, "decimals", 3},
        {Manager::enumTypeId(), "enumNames", QStringList{"p", "q"}},
        {Manager::enumTypeId(), "enumEditable", true},
        {Manager::enumTypeId(), "enumNullable", true},
        {Manager::flagTypeId(), "flagNames", QStringList{"u", "v"}},
    };
    for (const AttributeCase& c : attributes)
    {
        // typeToName can return null, and a std::string must not be built from a null pointer, so
        // a question mark stands in.
        SCOPED_TRACE(std::string(QVariant::typeToName(c.type) ? QVariant::typeToName(c.type) : "?") + " " +
                     c.attribute);
        QtVariantProperty* p = add(c.type);
        // The new value must differ from the default; otherwise a setter that did nothing would
        // pass the check below.
        EXPECT_NE(p->attributeValue(c.attribute), c.value);
        p->setAttribute(c.attribute, c.value);
        EXPECT_EQ(p->attributeValue(c.attribute), c.value);
    }
}

TEST(VariantManager, DestructionDeletesPropertiesBeforeTheTypedManagers)
{
    // Held by pointer so that the test can choose the moment of destruction and look at the
    // counter afterwards.
    auto m = std::make_unique<Manager>();
    m->addProperty(QVariant::Int, "a");
    m->addProperty(QVariant::Point, "p");
    // Restricted to direct children to get the manager that serves plain Int properties, not one
    // nested below a compound manager.
    auto* ints = m->findChild<QtIntPropertyManager*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(ints, nullptr);
    int destroyed = 0;
    // Without a context object the connection lasts as long as the sender. The counter it refers
    // to is declared outside and outlives the manager.
    QObject::connect(ints, &QtAbstractPropertyManager::propertyDestroyed, [&destroyed] { ++destroyed; });
    m.reset();
    // One signal is expected, for "a". The point's coordinates are integers too, but they belong
    // to the point manager's own integer manager.
    EXPECT_EQ(destroyed, 1);
}

// Members are destroyed in reverse order: first the parent with the editors it owns, then the
// browser, the factory and last the manager. Keep this order, so that editors and factory go while
// the manager still exists.
struct FactoryFixture
{
    Manager manager;
    QtVariantEditorFactory factory;
    QtTreePropertyBrowser browser;
    QWidget parent;
    // Registering with the browser also binds the manager to the factory, so tests start with one
    // bound manager.
    FactoryFixture() { browser.setFactoryForManager(&manager, &factory); }
    // The editor becomes a child of the fixture's parent widget, which deletes it. The result is
    // null when the factory has no editor for the property.
    QWidget* editorFor(QtProperty* property) { return factory.createEditor(property, &parent); }
    // The typed managers held by five of the variant factory's own typed factories.
    int typedBindings() const
    {
        // Adds up bindings, not factories: a typed factory contributes one for each typed manager
        // it currently listens to.
        int count = 0;
        for (auto* f : factory.findChildren<QtSpinBoxFactory*>(QString(), Qt::FindDirectChildrenOnly))
            count += f->propertyManagers().size();
        for (auto* f : factory.findChildren<QtCheckBoxFactory*>(QString(), Qt::FindDirectChildrenOnly))
            count += f->propertyManagers().size();
        for (auto* f : factory.findChildren<QtLineEditFactory*>(QString(), Qt::FindDirectChildrenOnly))
            count += f->propertyManagers().size();
        for (auto* f : factory.findChildren<QtDoubleSpinBoxFactory*>(QString(), Qt::FindDirectChildrenOnly))
            count += f->propertyManagers().size();
        for (auto* f : factory.findChildren<QtEnumEditorFactory*>(QString(), Qt::FindDirectChildrenOnly))
            count += f->propertyManagers().size();
        return count;
    }
    // For each of the thirteen typed factories, how many of its managers belong to the owner.
    template <class... Factories>
    std::vector<int> heldFrom(const QObject* owner) const
    {
        // The fold over the comma runs from left to right, so the counts stand in the order of the
        // template arguments.
        std::vector<int> counts;
        (counts.push_back(heldBy<Factories>(owner)), ...);
        return counts;
    }
    std::vector<int> heldFromEveryFactory(const QObject* owner) const
    {
        // The list has to match the number of zeros that the unbinding test compares with; a
        // further factory type changes both.
        return heldFrom<QtSpinBoxFactory, QtDoubleSpinBoxFactory, QtCheckBoxFactory, QtLineEditFactory,
                        QtDateEditFactory, QtTimeEditFactory, QtDateTimeEditFactory, QtKeySequenceEditorFactory,
                        QtCharEditorFactory, QtCursorEditorFactory, QtColorEditorFactory, QtFontEditorFactory,
                        QtEnumEditorFactory>(owner);
    }
    template <class Factory>
    int heldBy(const QObject* owner) const
    {
        const QList<Factory*> factories = factory.findChildren<Factory*>(QString(), Qt::FindDirectChildrenOnly);
        // Exactly one typed factory of each class is expected. With none, the count would be zero
        // and look like a clean unbinding.
        EXPECT_EQ(factories.size(), 1) << Factory::staticMetaObject.className();
        int count = 0;
        for (Factory* f : factories)
            for (QObject* m : f->propertyManagers())
            {
                // Climbs the chain of parents, because a typed manager may sit below a compound
                // one, as the integer manager inside the point manager does. The climb ends at the
                // owner, which counts one, or at null, which counts nothing.
                QObject* ancestor = m;
                while (ancestor && ancestor != owner)
                    ancestor = ancestor->parent();
                count += ancestor ? 1 : 0;
            }
        return count;
    }
};

// Editors are identified by class name. The types listed with null are not edited as a whole;
// where they have sub-properties, those get the editors, as the second half shows.
TEST(VariantFactory, EditorsByPropertyType)
{
    FactoryFixture f;
    struct EditorCase
    {
        int type;
        const char* editor; // null for none
    };
    const EditorCase cases[] = {{QVariant::Int, "QSpinBox"},
                                {QVariant::Double, "QDoubleSpinBox"},
                                {QVariant::Bool, "QtBoolEdit"},
                                {QVariant::String, "QLineEdit"},
                                {QVariant::Date, "QDateEdit"},
                                {QVariant::Char, "QtCharEdit"},
                                {QVariant::Color, "QtColorEditWidget"},
                                {QVariant::Font, "QtFontEditWidget"},
                                {Manager::enumTypeId(), "QComboBox"},
                                {QVariant::Point, nullptr},
                                {QVariant::Rect, nullptr},
                                {QVariant::SizePolicy, nullptr},
                                {QVariant::Locale, nullptr},
                                {Manager::flagTypeId(), nullptr},
                                {Manager::groupTypeId(), nullptr}};
    for (const EditorCase& c : cases)
    {
        QtVariantProperty* p = f.manager.addProperty(c.type, "p");
        QWidget* editor = f.editorFor(p);
        SCOPED_TRACE(c.type);
        if (!c.editor)
        {
            EXPECT_EQ(editor, nullptr);
            continue;
        }
        ASSERT_NE(editor, nullptr);
        EXPECT_STREQ(editor->metaObject()->className(), c.editor);
    }

    // Sub-properties of compound types get the editors of their own types.
    QtVariantProperty* rect = f.manager.addProperty(QVariant::Rect, "r");
    QtVariantProperty* policy = f.manager.addProperty(QVariant::SizePolicy, "sp");
    QtVariantProperty* flags = f.manager.addProperty(Manager::flagTypeId(), "fl");
    flags->setAttribute("flagNames", QStringList{"a", "b"});
    // The first child of the rectangle is an integer, so it gets the same spin box as a plain Int
    // property.
    QWidget* sub = f.editorFor(rect->subProperties().first());
    ASSERT_NE(sub, nullptr);
    EXPECT_STREQ(sub->metaObject()->className(), "QSpinBox");
    // Gathers the class names of the editors, so the checks don't depend on the order of the
    // children.
    QStringList policyEditors;
    for (QtProperty* child : policy->subProperties())
        policyEditors << f.editorFor(child)->metaObject()->className();
    EXPECT_TRUE(policyEditors.contains("QSpinBox"));
    EXPECT_TRUE(policyEditors.contains("QComboBox"));
    sub = f.editorFor(flags->subProperties().first());
    ASSERT_NE(sub, nullptr);
    EXPECT_STREQ(sub->metaObject()->className(), "QtBoolEdit");

    // Properties of another manager, bound or not, get nothing.
    Manager unbound;
    // The types match, but the factory must answer just for managers bound to it. That holds for
    // another variant manager and for a plain typed manager alike.
    EXPECT_EQ(f.editorFor(unbound.addProperty(QVariant::Int, "u")), nullptr);
    QtIntPropertyManager ints;
    EXPECT_EQ(f.editorFor(ints.addProperty("plain")), nullptr);
}

// Follows a typed number the whole way: key presses in the spin box, the typed manager, the
// variant manager's signal and the stored value.
TEST(VariantFactory, TypingIntoTheSpinBoxChangesTheVariantValue)
{
    FactoryFixture f;
    QtVariantProperty* p = f.manager.addProperty(QVariant::Int, "count");
    QtVariantProperty* point = f.manager.addProperty(QVariant::Point, "at");
    // Set before the rows exist, so the tree has to read the current values when it builds them: y
    // must show 4.
    point->setValue(QPoint(3, 4));
    f.browser.addProperty(p);
    f.browser.addProperty(point);
    // The tree shows the point's text and one row per mirrored sub-property.
    QTreeWidgetItem* pointRow = f.browser.treeWidget()->topLevelItem(1);
    EXPECT_EQ(pointRow->text(1), point->valueText());
    EXPECT_FALSE(pointRow->text(1).isEmpty());
    ASSERT_EQ(pointRow->childCount(), 2);
    EXPECT_EQ(pointRow->child(1)->text(1), "4");
    f.browser.resize(300, 200);
    f.browser.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.browser));
    // Created after the set-up, so the signals from giving the point its value are not recorded.
    QSignalSpy values(&f.manager, SIGNAL(valueChanged(QtProperty*, const QVariant&)));

    // The spin box doesn't exist until the item is being edited, which is why it is looked up in
    // the tree afterwards.
    f.browser.editItem(f.browser.topLevelItem(p));
    auto* spin = f.browser.treeWidget()->findChild<QSpinBox*>();
    ASSERT_NE(spin, nullptr);
    // With the old number selected, typing replaces it; otherwise the digits would be added to the
    // 0 already there.
    spin->selectAll();
    QTest::keyClicks(spin, "42");
    // The spin box takes the typed number on Return (no keyboard tracking).
    QTest::keyClick(spin, Qt::Key_Return);
    // Lets pending events run before the result is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(p->value(), QVariant(42));
    ASSERT_GE(values.count(), 1);
    // The signal must name the variant property; the internal one that the spin box works on stays
    // hidden from listeners.
    EXPECT_EQ(values.last().at(0).value<QtProperty*>(), p);
    EXPECT_EQ(values.last().at(1), QVariant(42));
}

TEST(VariantFactory, BindingUnbindingAndDestruction)
{
    FactoryFixture f;
    const int bound = f.typedBindings();
    // Every typed manager of the kinds counted, once: int, bool, string, double, enum.
    const int expected = f.manager.findChildren<QtIntPropertyManager*>().size() +
                         f.manager.findChildren<QtBoolPropertyManager*>().size() +
                         f.manager.findChildren<QtStringPropertyManager*>().size() +
                         f.manager.findChildren<QtDoublePropertyManager*>().size() +
                         f.manager.findChildren<QtEnumPropertyManager*>().size();
    EXPECT_EQ(bound, expected);
    // The fixture has already bound this manager. Binding it again must add nothing, or editors
    // and signals could be served twice.
    f.factory.addPropertyManager(&f.manager);
    EXPECT_EQ(f.typedBindings(), expected);

    // A second manager stays editable when the first is released.
    auto second = std::make_unique<Manager>();
    f.factory.addPropertyManager(second.get());
    // Both managers have the same set of typed managers, so the total doubles exactly.
    EXPECT_EQ(f.typedBindings(), 2 * expected);
    // Each typed factory holds typed managers of both; unbinding the first leaves none of its own.
    for (int held : f.heldFromEveryFactory(&f.manager))
        EXPECT_GT(held, 0);
    // Must take away the first manager's typed managers and no others, although both managers
    // share the same typed factories.
    f.factory.removePropertyManager(&f.manager);
    // One zero for each typed factory, so a single forgotten one shows up by its position.
    EXPECT_EQ(f.heldFromEveryFactory(&f.manager), std::vector<int>(13, 0));
    for (int held : f.heldFromEveryFactory(second.get()))
        EXPECT_GT(held, 0);
    EXPECT_EQ(f.typedBindings(), expected);
    // The second manager still gets editors while the released one gets null, although both
    // properties have the same type.
    EXPECT_NE(f.editorFor(second->addProperty(QVariant::Int, "x")), nullptr);
    EXPECT_EQ(f.editorFor(f.manager.addProperty(QVariant::Int, "y")), nullptr);
    // Releasing a manager that is no longer bound changes nothing, in particular not the bindings
    // of the second.
    f.factory.removePropertyManager(&f.manager);
    EXPECT_EQ(f.typedBindings(), expected);

    // Destroying a bound manager drops it and its typed managers without unbinding.
    second.reset();
    EXPECT_TRUE(f.factory.propertyManagers().isEmpty());
    EXPECT_EQ(f.typedBindings(), 0);
}
} // namespace
