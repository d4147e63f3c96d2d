#pragma once
// A flag its owner holds and lowers when it is destroyed. A loop that
// dispatches messages watches it and touches the owner no more once it is
// down.

#include <memory>

class CKTKTabLifeFlag {
public:
    CKTKTabLifeFlag() = default;
    ~CKTKTabLifeFlag() { *m_pAlive = false; }

    CKTKTabLifeFlag(const CKTKTabLifeFlag&) = delete;
    CKTKTabLifeFlag& operator=(const CKTKTabLifeFlag&) = delete;

    // Reads true while the owner lives; the watch outlives the owner.
    std::shared_ptr<const bool> Watch() const { return m_pAlive; }

private:
    std::shared_ptr<bool> m_pAlive = std::make_shared<bool>(true);
};
