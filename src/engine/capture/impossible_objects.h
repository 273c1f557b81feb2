#pragma once

// An object that asks for more memory than the process could ever have (engine_alloc.h), or that
// the heap ran dry for while it was loaded, is lost alone wherever the engine's interpreter loads
// it: in a page's contents, a form, a pattern's tile or a Type 3 glyph's procedure. The
// interpreter passes on a memory error raised while it loads an operator's object (a shading, a
// picture, a font, a pattern) and ends the content it was reading, and every content around it;
// it goes on past a minor error. The engine's loaders it calls are linked to ours, which turn such a memory error into a minor one
// (what the loader held went back as the error unwound): the operator is skipped and its content
// read on, however often the object is met, and the page being read (inline_images.h) counts the
// object as lost, by its number when it asked for the impossible, else by its kind.
//
// Nothing to call: the link puts the loaders in place (src/engine/CMakeLists.txt).
