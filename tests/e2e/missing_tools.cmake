# The stand-in for the end-to-end tests when a tool they need is missing: fails with a
# message that names it (MESSAGE).
message(FATAL_ERROR "${MESSAGE}")
