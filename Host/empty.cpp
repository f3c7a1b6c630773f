// Keeps targets buildable while their folders are still empty.
