// Builds on Lower, giving 2 when that returns 1.
int Lower();
int Upper() {
  return Lower() + 1;
}
