/*
 * Declares the class that owns the parsed document and the class of the handles given out for its
 * values. A load or NewDocument() fills the document, GetRoot() wraps its top value, and handles
 * then produce further handles. The data belongs to the document; a handle adds just a pointer, a
 * name and the manipulator it came from. Attempts to add to the tree through a handle end in an
 * exception.
 */
#pragma once

// The rapidjson back end of CJsonManipulator. Internal to the JSON module.

#include "vkCore/vkJsonManipulator/JsonManipulator.h"
#include "vkCore/vkJsonManipulator/rapidJsonConfig.h"

namespace Velkor
{
namespace Json
{

// Values come from a pool that is freed with the document, while the parse stack uses the C heap.
typedef rapidjson::GenericDocument<rapidjson::UTF8<>, rapidjson::MemoryPoolAllocator<>, rapidjson::CrtAllocator>
    TRapidDocument;
typedef TRapidDocument::ValueType TRapidValue;

class CJsonManipulator_rapidJson : public CJsonManipulator_baseImpl
{
public:
    explicit CJsonManipulator_rapidJson(CJsonManipulator* owner);

    // A null root is the sign for no document, so a loaded text of just null counts as none too.
    bool IsDocumentCreated() override { return !m_document.IsNull(); }
    void NewDocument() override;
    bool LoadFromBuffer(XString text) override;
    XString SaveToBuffer(bool compact) override;
    XString GetErrorMessage() override;
    XJsonValue GetRoot() override;
    XJsonValue GetRoot() const override;

private:
    CJsonManipulator* m_owner;
    // Mutable because the const GetRoot() also fills it on first use.
    mutable XJsonValue m_root;
    TRapidDocument m_document;
    rapidjson::ParseResult m_parseResult;
    XString m_text;
};

class CJsonValue_rapidJson : public CJsonValue
{
public:
    CJsonValue_rapidJson(CJsonManipulator* manipulator, const TRapidValue* value, const XString& name)
        : CJsonValue(manipulator), m_value(value), m_name(name)
    {
    }

    XString SaveToBuffer(bool compact) const override;
    XString GetName() override { return m_name; }
    int GetValueType() const override;
    unsigned long GetChildsCount() const override;
    XJsonValue GetChild(unsigned long index, bool emptyIfMissing) const override;
    XJsonValue GetChild(const char* name, bool emptyIfMissing) const override;
    XString GetStringValue(const char* name) override;

    // Refuse() does not return, which is why these bodies need no return statement.
    XJsonValue AddObject(const char*) override { Refuse(); }
    XJsonValue AddArray(const char*) override { Refuse(); }
    XJsonValue AddString(const char*, const char*) override { Refuse(); }
    XJsonValue AddBool(const char*, bool) override { Refuse(); }
    XJsonValue AddNull(const char*) override { Refuse(); }
    XJsonValue AddNumber(const char*, double) override { Refuse(); }
    XJsonValue AddNumber(const char*, int) override { Refuse(); }
    XJsonValue AddPureString(const char*, const char*) override { Refuse(); }
    XJsonValue AddObject() override { Refuse(); }
    XJsonValue AddArray() override { Refuse(); }
    XJsonValue AddString(const char*) override { Refuse(); }
    XJsonValue AddBool(bool) override { Refuse(); }
    XJsonValue AddNull() override { Refuse(); }
    XJsonValue AddNumber(double) override { Refuse(); }
    XJsonValue AddNumber(int) override { Refuse(); }
    XJsonValue AddPureString(const char*) override { Refuse(); }
    XJsonValue AddForeignObject(const char*, XJsonValue) override { Refuse(); }
    XJsonValue AddForeignObject(XJsonValue) override { Refuse(); }
    bool AddForeignChildObjects(XJsonValue) override { Refuse(); }

    const TRapidValue* GetRapidValue() const { return m_value; }

private:
    [[noreturn]] static void Refuse();
    XJsonValue Missing(bool emptyIfMissing) const;
    static XString OwnText(const TRapidValue& value);

    // Points into the document or at the shared null. It is not owned, so the handle must not be
    // read once the document is replaced.
    const TRapidValue* m_value;
    XString m_name;
};

} // namespace Json
} // namespace Velkor
