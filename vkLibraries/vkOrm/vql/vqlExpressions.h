/*
 * Builds expressions as trees: leaves hold text, values or names, and operators hold their
 * operands in slots or lists of the general expression type. The node name says which operator is
 * meant, and operator nodes return the null string as value because their content lies in their
 * children. Operands can be operators in turn, so conditions nest to whatever depth is needed.
 */
#pragma once

// Expressions: verbatim fragments, variables, qualified names, comparisons, null and set
// tests, AND/OR groups, casts, concatenation and expression lists.

#include "vkLibraries/vkOrm/vql/constants/vqlDataTypes.h"
#include "vkLibraries/vkOrm/vql/vqlBase.h"

namespace Velkor
{
namespace Orm
{
// Selects how the members of a Group are joined.
enum TenmGroupOperatorType
{
    enmGroupOperatorAnd = 0,
    enmGroupOperatorOr = 1,
};

namespace Vql
{
using Containers::CListContainer;
using Containers::DuplicateAllocator;
using Containers::NammedObject;
using Containers::StaticAllocator;

// A plain sequence with no operator of its own, unlike Group.
class ExpressionList : public ExpressionObject, public CListContainer<ExpressionObject, DuplicateAllocator>
{
    VK_VQL_LIST_NODE(ExpressionList, "ExpressionList")
};

// Joins any number of conditions with one operator. To mix AND with OR, add a Group as a member of
// another Group.
class Group : public ExpressionObject, public CListContainer<ExpressionObject, DuplicateAllocator>
{
public:
    explicit Group(TenmGroupOperatorType op = enmGroupOperatorAnd) : m_operator(op) {}
    Group* Clone() const override { return new Group(*this); }
    // The name follows the operator at the time of the call, so SetOperator also renames the node.
    // Values other than enmGroupOperatorOr give "And".
    const char* GetStringName() const override { return m_operator == enmGroupOperatorOr ? "Or" : "And"; }
    XString GetStringValue() const override { return String::NullString(); }
    TenmGroupOperatorType GetOperator() const { return m_operator; }
    void SetOperator(TenmGroupOperatorType op) { m_operator = op; }

private:
    TenmGroupOperatorType m_operator;
};

// Two operands in the slots first and second.
class BinaryExpression
    : public ExpressionObject,
      public Containers::CSinglesContainer2<NammedObject<ExpressionObject, Containers::stFirst>,
                                            NammedObject<ExpressionObject, Containers::stSecond>, DuplicateAllocator>
{
public:
    // Leaves both operands empty, to be set afterwards through the slots.
    BinaryExpression() {}
    BinaryExpression(const ExpressionObject& first, const ExpressionObject& second)
    {
        Slot<0>().Set(first);
        Slot<1>().Set(second);
    }
    XString GetStringValue() const override { return String::NullString(); }
};

// The generated classes differ in node name alone, so a new comparison takes one line here, and
// whatever reads the tree must know the new name.
#define VK_VQL_BINARY_EXPRESSION(Class, Name)                                                                          \
    class Class : public BinaryExpression                                                                              \
    {                                                                                                                  \
    public:                                                                                                            \
        Class() {}                                                                                                     \
        Class(const ExpressionObject& first, const ExpressionObject& second) : BinaryExpression(first, second) {}      \
        VK_VQL_NODE(Class, Name)                                                                                       \
    }

VK_VQL_BINARY_EXPRESSION(Equal, "Equal");
VK_VQL_BINARY_EXPRESSION(NotEqual, "NotEqual");
VK_VQL_BINARY_EXPRESSION(EqualOrMore, "EqualOrMore");
VK_VQL_BINARY_EXPRESSION(EqualOrLess, "EqualOrLess");
VK_VQL_BINARY_EXPRESSION(More, "More");
VK_VQL_BINARY_EXPRESSION(Less, "Less");
// The set is simply the second operand; the constructor accepts any expression there and does not
// check that it is a list.
VK_VQL_BINARY_EXPRESSION(InSet, "InSet");
VK_VQL_BINARY_EXPRESSION(NotInSet, "NotInSet");
VK_VQL_BINARY_EXPRESSION(Concat, "Concat");

// Uses the same stFirst tag as the first operand of a BinaryExpression, so a lone operand is found
// in the same place.
class UnaryExpression
    : public ExpressionObject,
      public Containers::CSinglesContainer1<NammedObject<ExpressionObject, Containers::stFirst>, DuplicateAllocator>
{
public:
    UnaryExpression() {}
    explicit UnaryExpression(const ExpressionObject& operand) { Slot<0>().Set(operand); }
    XString GetStringValue() const override { return String::NullString(); }
};

class IsNull : public UnaryExpression
{
public:
    IsNull() {}
    explicit IsNull(const ExpressionObject& operand) : UnaryExpression(operand) {}
    VK_VQL_NODE(IsNull, "IsNull")
};

class IsNotNull : public UnaryExpression
{
public:
    IsNotNull() {}
    explicit IsNotNull(const ExpressionObject& operand) : UnaryExpression(operand) {}
    VK_VQL_NODE(IsNotNull, "IsNotNull")
};

// A verbatim SQL fragment.
class Constant : public ExpressionObject
{
public:
    // The text is kept as given, with no quoting or escaping: text literals must bring their own
    // quotes, as in Constant("'text'"), while Constant("e.name") names a column.
    explicit Constant(const XString& text = String::NullString()) : m_text(text) {}
    XString GetStringValue() const override { return m_text; }
    VK_VQL_NODE(Constant, "Constant")

private:
    XString m_text;
};

// Off by default, so a Variable counts as plain unless its creator says otherwise.
VK_VQL_BOOL_ATOM(EncapsuledVariable, "encapsuled", false);

// A bound value; true encapsulation means its value is text that SQL must quote.
class Variable : public ExpressionObject,
                 public Containers::CSinglesContainer1<EncapsuledVariable, StaticAllocator>,
                 public Metadata::IVariablableObject
{
public:
    explicit Variable(const XString& value = String::NullString(), bool encapsuled = false) : m_value(value)
    {
        // The flag is an atom in a slot rather than a plain member, which makes it part of the
        // tree beside the value.
        Slot<0>().Get().SetValue(encapsuled);
    }
    XString GetStringValue() const override { return m_value; }
    // Overrides the IVariablableObject method, so code holding that interface can ask about
    // quoting without knowing this class.
    bool IsEncapsuledVariable() const override { return Slot<0>().Get().GetValue(); }
    VK_VQL_NODE(Variable, "Variable")

private:
    XString m_value;
};

VK_VQL_STRING_ATOM(CastToDataType, "DataType");

class Cast : public ExpressionObject,
             public Containers::CSinglesContainer2<ExpressionObject, CastToDataType, DuplicateAllocator>
{
public:
    // Creates the type atom but no expression, so the type can be set at once while slot 0 still
    // has to be filled.
    Cast() { Slot<1>().Create(); }
    Cast(const ExpressionObject& expression, DataTypes::TenmColumnDataType type);
    // Takes the type's own spelling, which is kept in the tree, whereas the enumerator form stores
    // the text it translates to.
    Cast(const ExpressionObject& expression, const char* dataType);
    XString GetStringValue() const override { return String::NullString(); }
    VK_VQL_NODE(Cast, "Cast")
};

// These atoms are named "first" and "second" in lower case, unlike the "First" and "Second" of
// ColumnPair.
VK_VQL_STRING_ATOM(ObjectNameFirstPart, "first");
VK_VQL_STRING_ATOM(ObjectNameSecondPart, "second");

// A qualified name; "a.b" with no second part splits at the last point.
class ObjectName : public ExpressionObject,
                   public Containers::CSinglesContainer2<ObjectNameFirstPart, ObjectNameSecondPart, StaticAllocator>
{
public:
    // The parts live in the two atoms, and GetStringValue is not overridden, so the node's own
    // value is an empty string.
    ObjectName() {}
    ObjectName(const XString& first, const XString& second);
    // For a name given without a point and without a second part, the whole name is here and the
    // second part is null or empty.
    XString GetFirstPart() const { return Slot<0>().Get().GetStringValue(); }
    XString GetSecondPart() const { return Slot<1>().Get().GetStringValue(); }
    VK_VQL_NODE(ObjectName, "ObjectName")
};
} // namespace Vql
} // namespace Orm
} // namespace Velkor
