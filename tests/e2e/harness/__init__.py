"""Helpers of the whole-program tests: processes, the X desktop, the forum
site and the program's folder."""
