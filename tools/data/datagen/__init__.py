"""Writers of the generated part of data/: one module per area, all run by tools/data/make_data.py."""
