#pragma once

// The dirty mark of a model row and the modified mark of its project: the first change of any
// object of a project sets the project's tmpModifiedFlag and persists the project.

namespace OrmModel
{
class CProject;
}

namespace Logic
{
class IModelObjectModificable
{
public:
    virtual void SetTmpDirtyFlag(int value) = 0;

    void onOrmObjectModified(OrmModel::CProject* project);
    static void onOrmObjectModifiedStatic(OrmModel::CProject* project);

protected:
    ~IModelObjectModificable() = default;
};
} // namespace Logic
