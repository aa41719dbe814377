#include "vkApplication/utilities/advancedFileList.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkJsonManipulator/JsonManipulator.h"

#include <nlohmann/json.hpp>

namespace Velkor
{

CAdvancedFileList::CAdvancedFileList(XString text)
{
    LoadFromString(text);
}

void CAdvancedFileList::LoadFromString(XString text)
{
    m_files.clear();
    CJsonManipulator json;
    if (text.IsNullOrEmpty() || !json.LoadFromBuffer(text, CFilePath()))
        return;
    XJsonValue root = json.GetRootValue();
    if (!root)
        return;
    for (unsigned long i = 0; i < root->GetChildsCount(); ++i)
    {
        XJsonValue child = root->GetChild(i, true);
        if (!child)
            continue;
        TFileWithParams entry;
        const XString name = child->GetName();
        entry.m_file = CFilePath(name.IsNullOrEmpty() ? child->GetStringValue("_filename") : name);
        for (unsigned long j = 0; j < child->GetChildsCount(); ++j)
        {
            XJsonValue member = child->GetChild(j, true);
            if (member)
                entry.m_params[member->GetName()] = member->GetStringValue(nullptr);
        }
        m_files.push_back(entry);
    }
}

XString CAdvancedFileList::SerializeToString() const
{
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const TFileWithParams& entry : m_files)
    {
        nlohmann::ordered_json object = nlohmann::ordered_json::object();
        object["_filename"] = entry.m_file.GetAsString().GetString();
        for (const auto& parameter : entry.m_params)
            object[parameter.first.GetString()] = parameter.second.IsNull() ? "" : parameter.second.GetString();
        list.push_back(object);
    }
    return XString(list.dump().c_str());
}

void CAdvancedFileList::AddFile(CFilePath file, const std::map<XString, XString>& parameters, bool atFront,
                                bool removeExisting)
{
    if (removeExisting)
        RemoveFile(file);
    TFileWithParams entry;
    entry.m_file = file;
    entry.m_params = parameters;
    if (atFront)
        m_files.push_front(entry);
    else
        m_files.push_back(entry);
}

void CAdvancedFileList::RemoveFile(CFilePath file)
{
    m_files.remove_if([&](const TFileWithParams& entry) { return entry.m_file == file; });
}

void CAdvancedFileList::Clear(size_t keep, bool fromEnd)
{
    if (keep == 0)
    {
        m_files.clear();
        return;
    }
    while (m_files.size() > keep)
    {
        if (fromEnd)
            m_files.pop_back();
        else
            m_files.pop_front();
    }
}

CAdvancedFileList::TFileWithParams& CAdvancedFileList::GetItem(size_t index)
{
    if (index >= m_files.size())
        VK_THROW_EXCEPTION_MSG("Item [%d] not found. Only [%d] items available", static_cast<int>(index),
                               static_cast<int>(m_files.size()));
    auto it = m_files.begin();
    std::advance(it, index);
    return *it;
}

QStringList CAdvancedFileList::GetAsFileStringList() const
{
    QStringList result;
    for (const TFileWithParams& entry : m_files)
        result.append(entry.m_file.GetAsQString());
    return result;
}

} // namespace Velkor
