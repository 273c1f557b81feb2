#pragma once

// A font's name as the page model holds it. A page has a few fonts and thousands of words:
// the words of one font share one copy of its name instead of allocating one each. It reads as
// the std::wstring it holds; a new name assigned makes a new copy.

#include <cstddef>
#include <memory>
#include <string>

namespace nsPDFData {

class FontName {
public:
    FontName() = default;
    FontName(const std::wstring& name) { Assign(std::wstring(name)); }
    FontName(std::wstring&& name) { Assign(std::move(name)); }
    FontName(const wchar_t* name) { Assign(std::wstring(name)); }

    FontName& operator=(const std::wstring& name) { return *this = FontName(name); }
    FontName& operator=(std::wstring&& name) { return *this = FontName(std::move(name)); }
    FontName& operator=(const wchar_t* name) { return *this = FontName(name); }

    const std::wstring& str() const { return name_ ? *name_ : Empty(); }
    operator const std::wstring&() const { return str(); }

    bool empty() const { return str().empty(); }
    size_t size() const { return str().size(); }
    const wchar_t* c_str() const { return str().c_str(); }

    // Names shared from one copy are equal without comparing their characters.
    bool SameAs(const FontName& other) const { return name_ == other.name_; }

private:
    static const std::wstring& Empty();
    void Assign(std::wstring&& name) {
        if (!name.empty()) name_ = std::make_shared<const std::wstring>(std::move(name));
    }

    std::shared_ptr<const std::wstring> name_;  // null for the empty name
};

inline bool operator==(const FontName& a, const FontName& b) {
    return a.SameAs(b) || a.str() == b.str();
}
inline bool operator==(const FontName& a, const std::wstring& b) {
    return a.str() == b;
}
inline bool operator==(const std::wstring& a, const FontName& b) {
    return a == b.str();
}
inline bool operator==(const FontName& a, const wchar_t* b) {
    return a.str() == b;
}
inline bool operator!=(const FontName& a, const FontName& b) {
    return !(a == b);
}
inline bool operator!=(const FontName& a, const std::wstring& b) {
    return !(a == b);
}
inline bool operator!=(const std::wstring& a, const FontName& b) {
    return !(a == b);
}
inline bool operator!=(const FontName& a, const wchar_t* b) {
    return !(a == b);
}

}  // namespace nsPDFData
