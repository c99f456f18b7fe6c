# Empty compiler generated dependencies file for kelvo.
# This may be replaced when dependencies are built.
