// Placeholder until the objects arrive.
#include "objects/player.h"

Player::Player() : x(40), y(40), col(1), row(1), dead(0), dx(0), dy(0), facing(0) {}
Player::~Player() {}
