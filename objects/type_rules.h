// The one table of type codes with rules of their own: the kind each code
// gets, what a hit turns it into, and what happens when its removal completes.
#pragma once

// What the removal of an object does when its time has come.
enum Completion {
  COMPLETE_FINISH,            // nothing more: the level takes the object off its cell
  COMPLETE_REPLACE,           // a new object of type `becomes` takes the cell
  COMPLETE_REPLACE_AND_FLIP,  // as COMPLETE_REPLACE, then the level turns upside down
  COMPLETE_EXPLODE,           // the bomb: an explosion around the cell
};

struct TypeRule {
  int first, last;  // the type codes the rule covers
  int kind;         // KIND_SOLID .. KIND_CRYSTAL
  int hitBecomes;   // a hit turns the object into this animation type; -1 = keeps its type
  int hitSample;    // sample played when the hit turns it; -1 = none
  int hitFixedMs;   // delay of a hit that keeps the type; 0 = the hit's own delay
  Completion completion;
  int becomes;  // the type placed by COMPLETE_REPLACE and COMPLETE_REPLACE_AND_FLIP
};

// The rule of a type code; codes without a rule of their own get a plain
// solid rule (kind 1, removed after the hit's delay, then finished).
const TypeRule& typeRule(int type);
