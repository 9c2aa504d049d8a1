// Empty on purpose: the layer cases bring in the one header they check with -include.
