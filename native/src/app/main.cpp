/*
 * Starts the program through run and returns zero once run returns.
 */
#include "app/run.h"

int main() {
  calyphon::app::run();
  return 0;
}
