/*
 * Starts the game and returns RunGame's result as the exit code.
 */
#include "app/RunGame.h"

int main(int argc, char** argv) { return Quill::RunGame(argc, argv); }
