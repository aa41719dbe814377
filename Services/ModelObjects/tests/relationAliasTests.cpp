// The relation-alias check over the relations fixture: every kind of relation, the excluded
// object of the edited kind, the setting that allows the same inverse alias, and an owner alias
// that clashes with a collection starting at the inverse entity, in both orders of editing.
#include "Services/ModelObjects/tests/modelObjectsSessionSupport.h"

#include "Services/ModelObjects/serviceModelRelationAlias.h"

#include "vkCore/vkString/nullInteger.h"

namespace
{
using namespace ModelObjectsTest;
using ::Services::CRelationAliasModelService;

// Rows are filled by position, and nine of the ten fields are const char*. Swapping two fields
// here or two values in a row still compiles and just tests something else, so a new field belongs
// where every row can be checked against it.
struct stAliasCase
{
    // Goes to SCOPED_TRACE, so a failing expectation names its row instead of only the shared line
    // of the loop.
    const char* what;
    // Picks the fixture session: "Test" runs with the normal check, while "Test2" allows the same
    // inverse alias among associations and association collections.
    const char* orm;
    // Handed to the service as it stands. It tells which table the excluded id belongs to, so it
    // has to fit objectTable, as "EMBEDDED" goes with "Embedded".
    const char* kind;
    const char* owner;   // entity uuid
    const char* inverse; // entity uuid, or nullptr for a collection editor's call
    // Both "" and nullptr stand for no alias, and the rows use both so that an empty and a null
    // string are each covered.
    const char* ownerAlias;
    const char* inverseAlias;
    // Only this pointer is tested for null before the lookup, so a row that sets it must set
    // objectUuid too.
    const char* objectTable; // with objectUuid the edited relation, or nullptr for a new one
    const char* objectUuid;
    // Each entry reads "field: message", in the order the service reports them. An empty list also
    // demands that no result object was made.
    std::vector<std::string> expected;
};

// Keeps null apart from empty: nullptr becomes the null XString and "" an empty one, so no XString
// is ever built from a null pointer.
XString Text(const char* text)
{
    return text ? XString(text) : XString(XString::GetNullString());
}

// Runs every row through ValidateAliasUniqueness and compares the messages in full. The rows work
// as contrasts: "customer" and "orders" between r-order and r-customer give nothing while
// r-order-customer is named as the edited relation, and give the "orders" message once it is not.
TEST(RelationAlias, ConflictsOverEveryKindOfRelation)
{
    // The association check stops at one message with the inverse alias first: "customer" with
    // "invoices" from r-invoice reports only "invoices", though "customer" alone is reported in an
    // earlier row. The many-to-many check reports both sides, so its row expects two entries. A
    // doubled backslash is one character at run time, so [\\Rel\\Order] is matched as
    // [\Rel\Order].
    const std::vector<stAliasCase> cases = {
        {"both aliases empty", "Test", "ASSOCIATION", "r-order", "r-customer", "", nullptr, nullptr, nullptr, {}},
        {"an association keeping its own aliases",
         "Test",
         "ASSOCIATION",
         "r-order",
         "r-customer",
         "customer",
         "orders",
         "Association",
         "r-order-customer",
         {}},
        {"the same aliases on a new association: the inverse conflict only",
         "Test",
         "ASSOCIATION",
         "r-order",
         "r-customer",
         "customer",
         "orders",
         nullptr,
         nullptr,
         {"aliasInverse: Alias [orders] already exists in association from [\\Rel\\Order] to [\\Rel\\Customer]."}},
        {"the owner alias alone",
         "Test",
         "ASSOCIATION",
         "r-invoice",
         "r-customer",
         "customer",
         "",
         nullptr,
         nullptr,
         {"aliasOwner: Alias [customer] already exists in association from [\\Rel\\Order] to [\\Rel\\Customer]."}},
        {"letter case is folded by the store",
         "Test",
         "ASSOCIATION",
         "r-order",
         "r-customer",
         nullptr,
         "ORDERS",
         nullptr,
         nullptr,
         {"aliasInverse: Alias [ORDERS] already exists in association from [\\Rel\\Order] to [\\Rel\\Customer]."}},
        {"both aliases of the association check give one message",
         "Test",
         "ASSOCIATION",
         "r-invoice",
         "r-customer",
         "customer",
         "invoices",
         nullptr,
         nullptr,
         {"aliasInverse: Alias [invoices] already exists in association from [\\Rel\\Invoice] to [\\Rel\\Customer]."}},
        {"an embedded object meets an association's alias",
         "Test",
         "EMBEDDED",
         "r-order",
         "r-address",
         "",
         "orders",
         nullptr,
         nullptr,
         {"aliasInverse: Alias [orders] already exists in association from [\\Rel\\Order] to [\\Rel\\Customer]."}},
        {"an association collection's inverse alias",
         "Test",
         "ASSOCIATION",
         "r-customer",
         "r-product",
         "",
         "orderLists",
         nullptr,
         nullptr,
         {"aliasInverse: Alias [orderLists] already exists in association from [\\Rel\\Customer] to collection "
          "[\\Rel\\Orders]."}},
        {"the association collection itself",
         "Test",
         "ASSOCIATIONCOLLECTION",
         "r-customer",
         nullptr,
         "lists",
         "orderLists",
         "AssociationCollection",
         "r-customer-orders",
         {}},
        {"embedded inverse alias",
         "Test",
         "EMBEDDED",
         "r-customer",
         "r-product",
         "",
         "address",
         nullptr,
         nullptr,
         {"aliasInverse: Alias [address] already exists in embedded from [\\Rel\\Customer] to [\\Rel\\Address]."}},
        {"embedded owner alias",
         "Test",
         "EMBEDDED",
         "r-product",
         "r-address",
         "resident",
         "",
         nullptr,
         nullptr,
         {"aliasOwner: Alias [resident] already exists in embedded from [\\Rel\\Customer] to [\\Rel\\Address]."}},
        {"the embedded object itself",
         "Test",
         "EMBEDDED",
         "r-customer",
         "r-address",
         "resident",
         "address",
         "Embedded",
         "r-customer-address",
         {}},
        {"embedded collection inverse alias",
         "Test",
         "EMBEDDEDCOLLECTION",
         "r-order",
         nullptr,
         "",
         "siblings",
         nullptr,
         nullptr,
         {"aliasInverse: Alias [siblings] already exists in embedded from [\\Rel\\Order] to collection "
          "[\\Rel\\Orders]."}},
        {"many-to-many: both conflicts, the inverse first",
         "Test",
         "MANYTOMANY",
         "r-customer",
         "r-product",
         "buyers",
         "products",
         nullptr,
         nullptr,
         {"aliasInverse: Alias [products] already exists in MN association between [\\Rel\\Product] and "
          "[\\Rel\\Customer].",
          "aliasOwner: Alias [buyers] already exists in MN association between [\\Rel\\Customer] and "
          "[\\Rel\\Product]."}},
        {"the many-to-many association itself",
         "Test",
         "MANYTOMANY",
         "r-customer",
         "r-product",
         "buyers",
         "products",
         "ManyToManyAssociation",
         "r-mn",
         {}},
        {"a collection editor's call finds no owner conflicts",
         "Test",
         "ASSOCIATIONCOLLECTION",
         "r-customer",
         nullptr,
         "customer",
         "",
         nullptr,
         nullptr,
         {}},
        // An owner alias is a property of the inverse entity, which collections starting there share.
        {"an association's owner alias meets a collection of its inverse entity",
         "Test",
         "ASSOCIATION",
         "r-invoice",
         "r-customer",
         "orderLists",
         "",
         nullptr,
         nullptr,
         {"aliasOwner: Alias [orderLists] already exists in association from [\\Rel\\Customer] to collection "
          "[\\Rel\\Orders]."}},
        {"an association's owner alias meets an embedded collection of its inverse entity",
         "Test",
         "ASSOCIATION",
         "r-customer",
         "r-order",
         "siblings",
         "",
         nullptr,
         nullptr,
         {"aliasOwner: Alias [siblings] already exists in embedded from [\\Rel\\Order] to collection "
          "[\\Rel\\Orders]."}},
        {"a collection's inverse alias meets an association's owner alias",
         "Test",
         "ASSOCIATIONCOLLECTION",
         "r-customer",
         nullptr,
         "",
         "payer",
         nullptr,
         nullptr,
         {"aliasInverse: Alias [payer] already exists in association from [\\Rel\\Invoice] to [\\Rel\\Customer]."}},
        {"an embedded collection's inverse alias meets an association's owner alias",
         "Test",
         "EMBEDDEDCOLLECTION",
         "r-customer",
         nullptr,
         "",
         "payer",
         nullptr,
         nullptr,
         {"aliasInverse: Alias [payer] already exists in association from [\\Rel\\Invoice] to [\\Rel\\Customer]."}},
        // "Test2" allows the same inverse alias among associations and association collections.
        {"same inverse alias allowed between associations",
         "Test2",
         "ASSOCIATION",
         "r-order",
         "r-customer",
         "",
         "orders",
         nullptr,
         nullptr,
         {}},
        {"same inverse alias allowed for an association collection",
         "Test2",
         "ASSOCIATION",
         "r-customer",
         "r-product",
         "",
         "orderLists",
         nullptr,
         nullptr,
         {}},
        {"the setting leaves owner aliases checked",
         "Test2",
         "ASSOCIATION",
         "r-invoice",
         "r-customer",
         "customer",
         "",
         nullptr,
         nullptr,
         {"aliasOwner: Alias [customer] already exists in association from [\\Rel\\Order] to [\\Rel\\Customer]."}},
        {"the setting leaves embedded objects checked",
         "Test2",
         "ASSOCIATION",
         "r-customer",
         "r-order",
         "",
         "address",
         nullptr,
         nullptr,
         {"aliasInverse: Alias [address] already exists in embedded from [\\Rel\\Customer] to [\\Rel\\Address]."}},
        {"the setting leaves many-to-many checked",
         "Test2",
         "ASSOCIATION",
         "r-customer",
         "r-order",
         "",
         "products",
         nullptr,
         nullptr,
         {"aliasInverse: Alias [products] already exists in MN association between [\\Rel\\Product] and "
          "[\\Rel\\Customer]."}},
    };
    // One session for each fixture name, shared by all its rows, so a row that changed the model
    // would be felt by the rows after it. The key is std::string because const char* keys would be
    // compared by address, not by text.
    std::map<std::string, std::unique_ptr<CFixtureSession>> sessions;
    for (const stAliasCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A reference into the map, not a copy: operator[] puts in an empty pointer on first use,
        // and the reset below has to fill that very entry for later rows to find it.
        std::unique_ptr<CFixtureSession>& s = sessions[c.orm];
        // Opened on first need, so the first "Test" row and the first "Test2" row each pay for a
        // session and the others reuse it.
        if (!s)
            s.reset(new CFixtureSession("relationAlias", c.orm, kRelationsFolder));
        // A new relation has no row of its own to leave out, which is told to the service by the
        // null integer. For an edited one the id keeps it from clashing with its own aliases.
        const long objectId = c.objectTable ? s->IdOf(c.objectTable, c.objectUuid) : Velkor::kNullInteger;
        // Catches an edited relation that the fixture does not resolve before the id can exclude
        // the wrong thing or nothing. Being an ASSERT, it leaves the whole test, so the rows after
        // a bad one do not run.
        ASSERT_NE(objectId, -1);
        CRelationAliasModelService service(s->em);
        // Starts without a result object and is made anew for each row, so messages cannot pile up
        // from one row to the next. The service has to create the object itself when it finds the
        // first conflict.
        Velkor::XValidatorResult result;
        // A collection editor has no inverse entity to give, so the null integer goes in its
        // place. This is why the row with the owner alias "customer" from a collection finds
        // nothing, although an association has that alias.
        service.ValidateAliasUniqueness(s->IdOf("Entity", c.owner),
                                        c.inverse ? s->IdOf("Entity", c.inverse) : Velkor::kNullInteger,
                                        Text(c.ownerAlias), Text(c.inverseAlias), objectId, XString(c.kind), result);
        // Compares count, order and wording together. It is an EXPECT, so a wrong row is reported
        // and the loop goes on to the next.
        EXPECT_EQ(Items(result), c.expected);
        // An empty list of items could also come from a result object with nothing in it, so the
        // handle itself must be empty here. Callers can then read an empty handle as "no
        // conflict".
        if (c.expected.empty())
            EXPECT_TRUE(result.IsEmpty());
        else if (!result.IsEmpty())
        {
            // Reached only with a result object present: when the comparison above has failed
            // because nothing was reported, dereferencing the empty handle would crash the run
            // instead of showing the failure.
            EXPECT_EQ(result->GetValidationResult(), Velkor::Controllers::enmValidationError);
        }
    }
}

// Covers a caller that has already gathered messages: the check must append to the result it is
// given, never replace or clear it.
TEST(RelationAlias, MessagesAddToAResultAndEmptyAliasesLeaveItAlone)
{
    CFixtureSession s("relationAlias", "Test", kRelationsFolder);
    CRelationAliasModelService service(s.em);
    // Created here, unlike in the test above, because an item is added through the handle before
    // the service sees it.
    Velkor::XValidatorResult result(new Velkor::Controllers::CValidatorResult());
    // A warning on purpose: the overall level starts below an error, so the last expectation can
    // show that a conflict raises it.
    result->AddValidationItem(Velkor::Controllers::enmValidationWarning, XString("name"), XString("earlier"));
    // One alias is empty and the other null, between two entities that do have conflicting aliases
    // in the fixture. Neither is looked up, so the earlier item must stay the only one.
    service.ValidateAliasUniqueness(s.IdOf("Entity", "r-order"), s.IdOf("Entity", "r-customer"), XString(""),
                                    XString(XString::GetNullString()), Velkor::kNullInteger, XString("ASSOCIATION"),
                                    result);
    EXPECT_EQ(Items(result), std::vector<std::string>({"name: earlier"}));
    // The kind word is compared exactly: "association" excludes nothing.
    service.ValidateAliasUniqueness(s.IdOf("Entity", "r-order"), s.IdOf("Entity", "r-customer"), XString("customer"),
                                    XString(""), s.IdOf("Association", "r-order-customer"), XString("association"),
                                    result);
    // The id given is that of the association owning "customer", and with the kind "ASSOCIATION"
    // it would be left out. With the lower-case word it counts as any other relation, so its own
    // alias is reported, after the item that was there first.
    EXPECT_EQ(
        Items(result),
        std::vector<std::string>(
            {"name: earlier",
             "aliasOwner: Alias [customer] already exists in association from [\\Rel\\Order] to [\\Rel\\Customer]."}));
    // The overall level follows the gravest item: one warning and one error make an error.
    EXPECT_EQ(result->GetValidationResult(), Velkor::Controllers::enmValidationError);
}
} // namespace
