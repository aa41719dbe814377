/*
 * Splits the document into a front class and an abstract back end, so that callers need neither
 * the parser nor its headers. CJsonManipulator owns one back end at a time and replaces it to
 * start afresh. The error text and the throw setting stay in the front class, while the parsed
 * data and the file path live in the back end and go with it.
 */
#pragma once

// A parsed, read-only JSON document: load from text or a file, read values through
// CJsonValue handles, write the document back as compact or indented text.

#include "vkCore/vkDebug/noCopy.h"
#include "vkCore/vkFileSystem/filePath/filePath.h"
#include "vkCore/vkJsonManipulator/JsonManipulatorElement.h"
#include "vkCore/vkString/vkString.h"

#include <memory>

namespace Velkor
{

class CJsonManipulator;

namespace Json
{
class CJsonManipulator_baseImpl
{
public:
    virtual ~CJsonManipulator_baseImpl() {}
    virtual bool IsDocumentCreated() = 0;
    virtual void NewDocument() = 0;
    virtual bool LoadFromBuffer(XString text) = 0;
    virtual XString SaveToBuffer(bool compact) = 0;
    virtual XString GetErrorMessage() = 0;
    virtual XJsonValue GetRoot() = 0;
    virtual XJsonValue GetRoot() const = 0;

    // Empty unless a load was given a path; a new back end starts without one.
    CFilePath m_filePath;
};
} // namespace Json

class CJsonManipulator
{
public:
    enum TenmParserType
    {
        enmParserRapidJson = 0,
    };

    explicit CJsonManipulator(TenmParserType parser = enmParserRapidJson, bool throwOnError = false);
    CJsonManipulator(const XString& text, TenmParserType parser = enmParserRapidJson, bool throwOnError = false);
    ~CJsonManipulator();
    VK_NO_COPY(CJsonManipulator);

    void CreateParserImpl();
    // Leaves a usable manipulator with no document in it, ready for the next load.
    void Close();
    void NewDocument();
    bool IsDocumentCreated() const;
    bool LoadFromBuffer(XString text, CFilePath path);
    bool LoadFromFile(CFilePath path);
    void SetErrorMessage(XString message);
    const XString& GetErrorMessage() const { return m_errorMessage; }
    XString SaveToBuffer(bool compact);
    bool SaveToFile(CFilePath path);
    CFilePath GetFileName(bool removeUriPrefix) const;

    XJsonValue GetRootValue();
    XJsonValue GetRootValue() const;
    virtual XString GetStringValue(const char* name);
    XJsonValue GetChildByPath(const char* path);
    XString GetStringValuePath(const char* path);

    static bool IsJsonBuffer(const XString& text);

private:
    TenmParserType m_parser;
    std::unique_ptr<Json::CJsonManipulator_baseImpl> m_impl;
    XString m_errorMessage;
    // When set, a parse error throws from SetErrorMessage(); otherwise the load returns false and
    // GetErrorMessage() tells why.
    bool m_throwOnError;
};

} // namespace Velkor
