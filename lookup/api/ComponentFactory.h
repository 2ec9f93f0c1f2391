#pragma once

#include <memory>

// The root object of a component library. The library itself stays loaded
// and keeps its state; each search gets a new instance of the component's class.
template <class Component>
class ComponentFactory
{
public:
    virtual ~ComponentFactory() = default;
    virtual std::unique_ptr<Component> create() = 0;
};
