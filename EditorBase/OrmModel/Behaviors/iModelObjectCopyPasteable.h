#pragma once

// The reset a model object makes when a paste created it from a copied element.

namespace Logic
{
class IModelObjectCopyPasteable
{
public:
    virtual void onObjectDuplicated() = 0;

protected:
    ~IModelObjectCopyPasteable() = default;
};
} // namespace Logic
