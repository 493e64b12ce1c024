# The two commands of the README.
.PHONY: run test build

run:
	bash tools/run.sh

test:
	bash tools/test.sh

build:
	bash tools/build.sh
