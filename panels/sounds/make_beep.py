#!/usr/bin/env python3
"""Writes the output beeper's tone: one second of a 1000 Hz full-scale sine, 8-bit mono PCM at
44,000 samples per second. 44 samples make one period exactly, so the loop joins without a
click. Run from this folder: python3 make_beep.py"""
import math
import wave

RATE = 44000
FREQUENCY = 1000

# 8-bit WAV samples are unsigned with 128 as silence; full scale reaches 0 and 255.
samples = bytes(
    max(0, min(255, round(127.5 + 127.5 * math.sin(2 * math.pi * FREQUENCY * i / RATE))))
    for i in range(RATE)
)
with wave.open("beep.wav", "wb") as out:
    out.setnchannels(1)
    out.setsampwidth(1)
    out.setframerate(RATE)
    out.writeframes(samples)
