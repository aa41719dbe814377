// Ids and rows that name nothing, given to the relation services: each call raises a message
// naming what failed, or returns empty, and no table of the model changes.
#include "Services/ModelObjects/tests/modelObjectsSessionSupport.h"

#include "Services/ModelObjects/serviceModelAssociation.h"
#include "Services/ModelObjects/serviceModelManyToMany.h"

#include "EditorOrm/OrmModel/projectModel/CAssociation.h"
#include "EditorOrm/OrmModel/projectModel/CManyToManyAssociation.h"
#include "vkCore/vkString/nullInteger.h"

#include <functional>

namespace
{
using namespace ModelObjectsTest;

// Builds a datapack from column and text pairs. Values are text throughout, ids included, so id
// 99999 is written "99999". An empty map gives a datapack that exists but has no values, for calls
// that must fail on their id argument.
Velkor::XDatapack Values(const std::map<std::string, std::string>& values)
{
    Velkor::XDatapack datapack(new Velkor::CDatapack());
    for (const auto& value : values)
        datapack->SetValue(XString(value.first.c_str()), XString(value.second.c_str()));
    return datapack;
}

// Every case breaks one thing and keeps the rest valid, so the message shows which lookup refused
// it. The id 99999 must stay unused in the fixture, or these cases would reach a real object.
TEST(RelationServicesBadInput, NamesThatNameNothingWriteNothing)
{
    // All cases share this session and its two services. The lambdas below capture by reference,
    // so everything they use has to live until the table has been run at the end of the test.
    CFixtureSession s("relationBadInput", "Test", kRelationsFolder);
    ::Services::CAssociationModelService associations(s.em);
    ::Services::CManyToManyModelService relations(s.em);
    const long customer = s.IdOf("Entity", "r-customer");
    const long order = s.IdOf("Entity", "r-order");
    // A real association, so that a case can get past the lookup of the relation and fail on the
    // field named in its row.
    const long pairOwner = s.IdOf("Association", "r-order-customer");
    const long mn = s.IdOf("ManyToManyAssociation", "r-mn");
    // Turned to text because datapack columns take strings. The field is real, which leaves the
    // side word as the only wrong value in the case that uses it.
    const std::string customerField = std::to_string(s.IdOf("Field", "r-customer-id"));
    const std::string customerText = std::to_string(customer);
    // A well-formed edit of one core attribute, used with the id 99999 by both services. They
    // refuse it with different messages.
    Velkor::CDatapack edited;
    edited.SetValue(XString("name"), XString("caption"));
    edited.SetValue(XString("value"), XString("x"));
    // Each case is a label, the call and the message expected. The text depends on which lookup
    // fails first: 99999 as the owner of a new association gives the ObjectCfg message, while
    // 99999 as its inverse gives "Unknown tag [template]".
    const std::vector<stRaisingCall> cases = {
        {"association from no entity", [&] { associations.CreateNewAssociationByTemplate(99999, customer); },
         "Error, can't find ObjectCfg from passed parent"},
        {"association to no entity", [&] { associations.CreateNewAssociationByTemplate(order, 99999); },
         "Unknown tag [template]"},
        {"remove question", [&] { associations.GetRemoveConfirmationParams(99999); },
         "Can't find Association with ID = 99999"},
        {"fields question", [&] { associations.GetRemoveAlsoAssociationFieldsParams(99999); },
         "Can't find Association with ID = 99999"},
        {"removal", [&] { associations.RemoveAssociation(99999, true); }, "Can't find Association with ID = 99999"},
        {"association commit",
         [&] {
             // Here the id travels inside the datapack, not as an argument, and the message quotes
             // it in brackets.
             associations.CommitAssociationDatapack(Values({{"id", "99999"}}));
         },
         "Association is NULL. Invalid Association ID = [99999]"},
        {"core attributes of no association", [&] { associations.CommitCoreAttributesDatapack(edited, 99999); },
         "Error, can't find ObjectCfg from passed parent"},
        {"pairs of no association",
         [&] { associations.CommitAssociationFieldsDatapack(OneRow({}), 99999, XString("one2one"), XString("")); },
         "Can't find Association with ID = 99999"},
        {"a pair to no field",
         [&] {
             // The association is real, so the failure comes from inverseFieldId while the pair is
             // being handled. The row also names an owner field, "made_id", and no such field may
             // be left behind.
             associations.CommitAssociationFieldsDatapack(
                 OneRow({{"inverseFieldId", "99999"}, {"ownerFieldName", "made_id"}}), pairOwner, XString("one2one"),
                 XString(""));
         },
         "Can't find Field with ID = 99999"},
        {"polymorphic part of no association",
         [&] { associations.CommitAssociationPolymorphicDatapack(Values({}), 99999, XString("")); },
         "Can't find Association with ID = 99999"},
        {"a pair row for no entity", [&] { associations.AddEmptyFieldToDatapack(OneRow({}), 99999); },
         "Error, can't get owner entity [99999]"},
        {"relation remove question", [&] { relations.GetRemoveConfirmationParams(99999); },
         "Can't find ManyToMany with ID = 99999"},
        {"relation removal", [&] { relations.RemoveManyToMany(99999, true); }, "Can't find ManyToMany with ID = 99999"},
        {"relation commit",
         [&] {
             relations.CommitManyToManyDatapack(Values({{"id", "99999"}}));
         },
         "ManyToMany is NULL. Invalid ManyToMany ID = [99999]"},
        {"relation commit with no sides",
         [&] {
             // The relation id is valid and passes the check that stops the case before it. The
             // commit then fails on the owner side, whose id names nothing.
             relations.CommitManyToManyDatapack(Values({{"id", std::to_string(mn)}, {"mnEntityOwnerId", "99999"}}));
         },
         "ManyToMany is NULL. Invalid ManyToManyEntityOwner"},
        {"join fields of no relation",
         [&] { relations.CommitManyToManyFieldsDatapack(OneRow({}), 99999, XString("standard")); },
         "Can't find ManyToMany with ID = 99999"},
        {"a join field on no side word",
         [&] {
             // Entity and field both exist. Only the capital letter in "Owner" is wrong, as side
             // words are compared exactly.
             relations.CommitManyToManyFieldsDatapack(OneRow({{"entityId", customerText},
                                                              {"inverseFieldId", customerField},
                                                              {"ownerFieldName", "x_id"},
                                                              {"side", "Owner"}}),
                                                      mn, XString("standard"));
         },
         "Invalid side [Owner]"},
        {"a join field to no field",
         [&] {
             // With "owner" in lower case the side is accepted, so the call goes on to the field
             // lookup and fails there on 99999.
             relations.CommitManyToManyFieldsDatapack(
                 OneRow({{"entityId", customerText}, {"inverseFieldId", "99999"}, {"side", "owner"}}), mn,
                 XString("standard"));
         },
         "Can't find Field with ID = 99999"},
        {"polymorphic record of no relation", [&] { relations.CommitManyToManyPolymorphicDatapack(Values({}), 99999); },
         "Can't find ManyToMany with ID = 99999"},
        {"core attributes of no relation", [&] { relations.CommitCoreAttributesDatapack(edited, 99999); },
         "Entity datapack doesn't containd data"},
        {"a relation from no entity",
         [&] {
             // This call reports an unknown entity by returning empty and does not raise. The
             // lambda turns that into an exception with the text "empty" to fit the table; if a
             // relation were returned, nothing would be raised and the case would fail.
             if (relations.CreateNewManyToManyByTemplate(99999, customer, XString("Wish")).IsEmpty())
                 VK_THROW_EXCEPTION_MSG("empty");
         },
         "empty"},
    };
    // The session goes along with the cases because the tables of its model are checked for
    // changes as well as the messages.
    ExpectEachRaisesAndWritesNothing(s, cases);
}
} // namespace
