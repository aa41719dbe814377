#pragma once

#include "Diagram/Core/Interface.h"
#include "Diagram/Core/Manager.h"

#include <QString>

#include <cstdint>
#include <map>
#include <memory>

class QImage;

namespace Diagram
{
class CObject;
class CDiagram;

// A tagged value: 0 none, 1, 2 and 4 an 8-byte value, 3 a text.
class CValue
{
public:
    enum : int32_t
    {
        KindNone = 0,
        KindLong = 1,
        KindDouble = 2,
        KindText = 3,
        KindBool = 4
    };

    CValue() = default;
    static CValue FromLong(int64_t value);
    static CValue FromDouble(double value);
    static CValue FromBool(bool value);
    static CValue FromText(QString const& text);

    int32_t GetKind() const { return m_kind; }
    bool IsEmpty() const { return m_kind == KindNone; }
    int64_t GetLong() const;
    double GetDouble() const;
    bool GetBool() const;
    QString GetText() const;
    void Clear();

private:
    int32_t m_kind = KindNone;
    uint64_t m_bits = 0;
    QString m_text;
};

// A store of named values.
class CManagerValue : public CManager
{
public:
    ~CManagerValue() override = default;
    CValue Get(int64_t key);
    void Set(int64_t key, CValue const& value) { m_values[key] = value; }
    bool Has(int64_t key) const { return m_values.count(key) != 0; }

private:
    std::map<int64_t, CValue> m_values;
};

// Every object's diagram interface: the link to its diagram root, its own values, and the
// entry points to the diagram-level data.
class IObjectDiagram : public InterfaceConcrete<IObjectDiagram, CObject>
{
public:
    explicit IObjectDiagram(CObject* owner);
    ~IObjectDiagram() override;

    CDiagram* GetDiagram() const { return m_diagram; }
    void UpdateDiagram();
    void ClearDiagram() { m_diagram = nullptr; }
    void SetModified(bool modified);

    CValue GetValueGlobal(int64_t key);
    void SetValueGlobal(int64_t key, CValue const& value);
    CValue GetValueLocal(int64_t key);
    void SetValueLocal(int64_t key, CValue const& value);

    void SetImage(QString const& name, QString const& path);
    bool HasImage(QString const& name) const;
    QImage* GetImage(QString const& name) const;

protected:
    friend class CDiagram;
    // Made with the first local value: few objects keep any.
    std::unique_ptr<CManagerValue> m_localValues;
    CDiagram* m_diagram = nullptr;
};
} // namespace Diagram
