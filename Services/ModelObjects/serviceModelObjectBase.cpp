/*
 * Turns chosen columns of a service datapack into rows of caption, name, type, value and help
 * text, and writes an edited row back. CreateCoreAttributesRows walks a list of attribute
 * descriptions and adds one row for each that applies. In such a row "name" holds the column,
 * which is how CopyDataFromCoreAttributesDatapackToServiceDatapackRootRow later finds where the
 * edited "value" belongs. The generate, validate and commit methods are defaults for services to
 * override.
 */
#include "Services/ModelObjects/serviceModelObjectBase.h"

#include "vkCore/vkTranslation/translation.h"

namespace Services
{
// The inner call is virtual, so a service that overrides only the short overload is reached
// through both; one that needs the entity manager overrides this one.
void ICoreAttributesService::GenerateCoreAttributesDatapack(Velkor::Orm::IOrmEntityManager&,
                                                            Velkor::CDatapack& coreAttributes, long id)
{
    GenerateCoreAttributesDatapack(coreAttributes, id);
}

void ICoreAttributesService::GenerateCoreAttributesDatapack(Velkor::CDatapack&, long) {}

Velkor::XValidatorResult ICoreAttributesService::ValidateCoreAttributesDatapack(Velkor::Orm::IOrmEntityManager&,
                                                                                Velkor::CDatapack& edited, long id)
{
    return ValidateCoreAttributesDatapack(edited, id);
}

Velkor::XValidatorResult ICoreAttributesService::ValidateCoreAttributesDatapack(Velkor::CDatapack&, long)
{
    // No error is recorded here; ModelObjectHelpers::AddError makes the result object when the
    // first error is added to an empty one.
    return Velkor::XValidatorResult();
}

bool ICoreAttributesService::CommitCoreAttributesDatapack(Velkor::Orm::IOrmEntityManager&, Velkor::CDatapack& edited,
                                                          long id)
{
    return CommitCoreAttributesDatapack(edited, id);
}

bool ICoreAttributesService::CommitCoreAttributesDatapack(Velkor::CDatapack&, long)
{
    // Nothing is written by default, and false tells the caller so.
    return false;
}

Velkor::XDatapackRow ICoreAttributesService::CreateCoreAttributesRowFromServiceDatapackData(
    Velkor::CDatapack& serviceDatapack, Velkor::CDatapack& coreAttributes, XString column, XString type,
    XString caption, XString helpText)
{
    if (caption.IsNull())
        caption = column;
    // The values lie in the first row of the top-level datapack, else in that datapack itself.
    Velkor::CDatapack* top = &serviceDatapack;
    // Climbing to the root lets a caller pass a nested datapack and still get the object's main
    // values.
    while (top->GetParent())
        top = top->GetParent().get();
    Velkor::CDatapack* source = top->HasRows() ? top->GetRow(0).get() : top;
    XString value = source->HasValue(column) ? source->GetValue(column) : XString(XString::GetNullString());
    // Done for a missing column too, so a row of a boolean type never carries a null value.
    if (type == "bool-nn" || type == "bool")
        value = XString(value.AsBool() ? "true" : "false");
    Velkor::XDatapackRow row = coreAttributes.AddRow();
    row->SetValueString(XString("caption"), caption);
    row->SetValueString(XString("name"), column);
    row->SetValueString(XString("type"), type);
    row->SetValueString(XString("value"), value);
    row->SetValueString(XString("helpText"), helpText);
    return row;
}

bool ICoreAttributesService::CopyDataFromCoreAttributesDatapackToServiceDatapackRootRow(
    Velkor::CDatapack& edited, Velkor::CDatapack& serviceDatapack)
{
    const XString name = edited.GetValue(XString("name"));
    const XString value = edited.GetValue(XString("value"));
    // Unlike the reading side, this does not climb to the parent, so the caller passes the
    // top-level datapack.
    Velkor::CDatapack* target = serviceDatapack.HasRows() ? serviceDatapack.GetRow(0).get() : &serviceDatapack;
    target->SetValueString(name, value);
    return true;
}

bool ICoreAttributesService::SetupEnumValuesFromDatapack(Velkor::XDatapackRow row, Velkor::CDatapack& source,
                                                         XString column)
{
    XString joined("");
    for (const Velkor::XDatapackRow& child : source.GetNumberedRows())
    {
        if (!child->HasValue(column))
            continue;
        const XString value = child->GetValue(column);
        if (value.IsNullOrEmpty())
            continue;
        // Empty values are skipped above, so joined is empty only until the first value: "a",
        // null, "b" give "a|b". With no value at all, "enumValues" is set to the empty text.
        if (!joined.IsEmpty())
            joined += XString("|");
        joined += value;
    }
    row->SetValueString(XString("enumValues"), joined);
    return true;
}

void ICoreAttributesService::CreateCoreAttributesRows(const char* context,
                                                      const std::vector<stCoreAttribute>& attributes,
                                                      const char* defaultHelp, Velkor::CDatapack& serviceDatapack,
                                                      Velkor::CDatapack& coreAttributes)
{
    for (const stCoreAttribute& attribute : attributes)
    {
        // An attribute without a predicate is listed unconditionally. A predicate is given the
        // first row, so the service datapack must have one as soon as an attribute brings a
        // predicate.
        if (attribute.shown && !attribute.shown(*serviceDatapack.GetRow(0)))
            continue;
        CreateCoreAttributesRowFromServiceDatapackData(
            serviceDatapack, coreAttributes, XString(attribute.column), XString(attribute.type),
            attribute.caption ? XString(attribute.caption) : XString(XString::GetNullString()),
            Velkor::CTranslations::Instance().Translate(context, attribute.help ? attribute.help : defaultHelp));
    }
}
} // namespace Services
