// Calls Upper just when LOWER_REACHES_UP is defined; otherwise depends on nothing.
int Upper();
int Lower() {
#ifdef LOWER_REACHES_UP
  return Upper() + 1;
#else
  return 1;
#endif
}
