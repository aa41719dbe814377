#pragma once

// The frame of the model-object services: the common base of every service, the core
// attributes (a short list of an object's main properties as rows of a datapack), and the
// colours given to new objects.

#include "vkCore/vkControllers/command/validatorResult.h"
#include "vkCore/vkDataStructures/datapack/datapack.h"
#include "vkCore/vkString/vkString.h"

namespace Velkor
{
namespace Orm
{
class IOrmEntityManager;
}

namespace Services
{
// Holds nothing; copied and destroyed freely.
class CService
{
public:
    virtual ~CService() {}
};
} // namespace Services
} // namespace Velkor

namespace Services
{
class ICoreAttributesService
{
public:
    virtual ~ICoreAttributesService() {}

    // The overloads with the entity manager forward to those without it by default.
    virtual void GenerateCoreAttributesDatapack(Velkor::Orm::IOrmEntityManager& entityManager,
                                                Velkor::CDatapack& coreAttributes, long id);
    virtual void GenerateCoreAttributesDatapack(Velkor::CDatapack& coreAttributes, long id);
    virtual Velkor::XValidatorResult ValidateCoreAttributesDatapack(Velkor::Orm::IOrmEntityManager& entityManager,
                                                                    Velkor::CDatapack& edited, long id);
    virtual Velkor::XValidatorResult ValidateCoreAttributesDatapack(Velkor::CDatapack& edited, long id);
    virtual bool CommitCoreAttributesDatapack(Velkor::Orm::IOrmEntityManager& entityManager, Velkor::CDatapack& edited,
                                              long id);
    virtual bool CommitCoreAttributesDatapack(Velkor::CDatapack& edited, long id);

    // One row of the core attributes: caption (the column when null), column name, editor type,
    // the column's current value in the service datapack ("true" or "false" for the two
    // boolean types) and help text, all current values.
    Velkor::XDatapackRow CreateCoreAttributesRowFromServiceDatapackData(Velkor::CDatapack& serviceDatapack,
                                                                        Velkor::CDatapack& coreAttributes,
                                                                        XString column, XString type, XString caption,
                                                                        XString helpText);
    // The edited attribute's "name" and "value" set on the service datapack's first row (on the
    // datapack itself when it has none).
    bool CopyDataFromCoreAttributesDatapackToServiceDatapackRootRow(Velkor::CDatapack& edited,
                                                                    Velkor::CDatapack& serviceDatapack);
    // "enumValues" of the row: the column of every child row of the source, joined with "|".
    bool SetupEnumValuesFromDatapack(Velkor::XDatapackRow row, Velkor::CDatapack& source, XString column);
};

// The colours of new objects: all empty, so that the diagram supplies its own.
class CColorsService
{
public:
    XString GetDefaultCommentTextColor() { return XString(""); }
    XString GetDefaultCommentBackgroundColor() { return XString(""); }
    XString GetRandomBackgroundColor() { return XString(""); }
    XString GetDefaultAssociationLineColor() { return XString(""); }
    XString GetDefaultEntityBackgroundColor() { return XString(""); }
    XString GetDefaultEntityHeaderColor() { return XString(""); }
    XString GetDefaultUniversalObjectTextColor() { return XString(""); }
    XString GetDefaultUniversalObjectBackgroundColor() { return XString(""); }
    XString GetDefaultCollectionBackgroundColor() { return XString(""); }
    XString GetDefaultCollectionLineColor() { return XString(""); }
};
} // namespace Services
