#pragma once

// The element a writer makes of a font's name, kept for the name met last: runs come font after
// font, and the words of one font share one copy of its name, so telling it again compares no
// text. Each writer keeps one per thread.

#include <string>

#include "model/font_name.h"

class CKeptFontElement {
public:
    using MakeFn = std::wstring (*)(const std::wstring& name);
    explicit CKeptFontElement(MakeFn make) : make_(make) {}

    const std::wstring& For(const nsPDFData::FontName& name) {
        if (!made_ || !name_.SameAs(name)) {
            if (!made_ || name_ != name) element_ = make_(name);
            name_ = name;
            made_ = true;
        }
        return element_;
    }

private:
    MakeFn make_;
    bool made_ = false;
    nsPDFData::FontName name_;
    std::wstring element_;
};
