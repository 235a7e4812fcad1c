// A stand-in for a library the game loads when first needed, without any of its functions:
// a machine where that library is broken or of another make.
int princess_spa_stand_in = 1;
