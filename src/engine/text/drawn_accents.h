#pragma once

// Accents drawn as glyphs of their own join their letter. TeX sets "é" as an acute glyph
// centred over an "e" (mostly drawn just before it, the pen set back between them, so that
// the jump back may also have given a blank); a shaping engine places a combining mark over
// the letter before it. The reader sees one letter: an accent whose box is centred on the
// box of a neighbouring Latin letter of the line becomes, with it, the precomposed letter, and
// a blank that only the accent's pen jumps made goes. An accent centred on no letter (one
// standing alone, between blanks) stays as it is.

#include "engine/text/text_device.h"

// Joins the accents of `line` to their letters in place.
void JoinDrawnAccents(TextLine& line);
