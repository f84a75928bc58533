// The failure screen: eight lines, each followed by a line break and a flush.
#include "app/failure_screen.h"

#include <iostream>

void PrintFailureScreen(const std::string& server, const std::string& user) {
  std::cout << "Unable to connect to server specified in ServerInfo.dat" << std::endl;
  std::cout << std::endl;
  std::cout << "Server: " << server << std::endl;
  std::cout << "Username: " << user << std::endl;
  std::cout << std::endl;
  std::cout << "*Please make sure the server, username, and password are correct." << std::endl;
  std::cout << std::endl;
  std::cout << std::endl;
}
