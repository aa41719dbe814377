#pragma once

// The column header of a datapack: column names, their order and indexes. Several datapacks
// may share one header through their header holders.

#include "vkCore/vkDebug/noCopy.h"
#include "vkCore/vkString/vkString.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <map>
#include <vector>

namespace Velkor
{

class CDatapackColumnDefinition
{
public:
    CDatapackColumnDefinition(const XString& name, size_t index) : m_name(name), m_index(index) {}

    const XString& GetName() const { return m_name; }
    size_t GetIndex() const { return static_cast<size_t>(m_index); }

    std::map<XString, XString> m_texts;
    XString m_name;
    uint64_t m_index;
};

typedef boost::shared_ptr<CDatapackColumnDefinition> XDatapackColumnDefinition;

class IDatapackHeader
{
public:
    virtual ~IDatapackHeader() {}
    virtual const CDatapackColumnDefinition& GetColumnDefinition(const XString& name) const = 0;
    virtual const CDatapackColumnDefinition& GetColumnDefinition(size_t index) const = 0;
    virtual bool ExistsColumn(const XString& name) const = 0;
    virtual size_t GetColumnsCount() const = 0;
    virtual bool HasDefinedColumns() const = 0;
    virtual void ClearColumns() = 0;
    virtual bool IsEqualHeaders(const IDatapackHeader& other) const = 0;
};

class CDatapackHeader : public IDatapackHeader
{
public:
    CDatapackHeader() {}
    VK_NO_COPY(CDatapackHeader);

    CDatapackColumnDefinition& GetOrCreateColumnDefinition(const XString& name);

    const CDatapackColumnDefinition& GetColumnDefinition(const XString& name) const override;
    const CDatapackColumnDefinition& GetColumnDefinition(size_t index) const override;
    bool ExistsColumn(const XString& name) const override;
    size_t GetColumnsCount() const override { return m_definitions.size(); }
    bool HasDefinedColumns() const override { return !m_definitions.empty(); }
    void ClearColumns() override;
    bool IsEqualHeaders(const IDatapackHeader& other) const override;

    void CopyFromHeader(CDatapackHeader& other);

    // The shared handle of the definition at an index (empty when out of range); cells keep
    // their definition alive through it.
    XDatapackColumnDefinition GetColumnDefinitionHandle(size_t index) const;

private:
    std::map<XString, size_t> m_nameIndex;
    std::vector<XDatapackColumnDefinition> m_definitions;
};

typedef boost::shared_ptr<CDatapackHeader> XDatapackHeader;

// Owns a header of its own or shares the header handed in, and answers the header interface.
class CDatapackHeaderDerived : public IDatapackHeader
{
public:
    CDatapackHeaderDerived();
    explicit CDatapackHeaderDerived(XDatapackHeader header);
    CDatapackHeaderDerived(const CDatapackHeaderDerived& other);
    CDatapackHeaderDerived& operator=(const CDatapackHeaderDerived&) = delete;

    CDatapackColumnDefinition& GetOrCreateColumnDefinition(const XString& name)
    {
        return m_header->GetOrCreateColumnDefinition(name);
    }

    const CDatapackColumnDefinition& GetColumnDefinition(const XString& name) const override
    {
        return m_header->GetColumnDefinition(name);
    }
    const CDatapackColumnDefinition& GetColumnDefinition(size_t index) const override
    {
        return m_header->GetColumnDefinition(index);
    }
    bool ExistsColumn(const XString& name) const override { return m_header->ExistsColumn(name); }
    size_t GetColumnsCount() const override { return m_header->GetColumnsCount(); }
    bool HasDefinedColumns() const override { return m_header->HasDefinedColumns(); }
    void ClearColumns() override { m_header->ClearColumns(); }
    bool IsEqualHeaders(const IDatapackHeader& other) const override { return m_header->IsEqualHeaders(other); }

    const XDatapackHeader& GetHeader() const { return m_header; }
    bool IsSharedHeader() const { return m_sharedHeader; }

protected:
    XDatapackHeader m_header;
    bool m_sharedHeader;
};

} // namespace Velkor
