#pragma once
// Process-wide command objects: a class T derives from ManagerFactory<T> and
// is reached through T::GetInstance, which builds the one instance on first
// use (safe when two threads come first at once) and destroys it at exit.

template <typename T>
class ManagerFactory {
public:
    static T& GetInstance()
    {
        static T instance;
        return instance;
    }

protected:
    ManagerFactory() = default;
    ~ManagerFactory() = default;
};
